/*
 * Plays rewarded-video promotions from start to grant, on the pop-up and on the card. A test
 * starts the video, raises the ad service's events by hand, answers the player-data request and
 * moves the time forward, checking the recorded steps in between. The reward is found among the
 * player's pending rewards when the player data answers, so a test adds it before that answer. The
 * sound, the kept seat and the number of ad listeners are checked as well, since each way out has
 * to give them back.
 */
#include <gtest/gtest.h>

#include "src/store/action/PromotionActionsBed.h"

namespace lumi {
namespace {

using testing::Steps;

constexpr const char* kStore = "Store";
// Names the same placement as kStore; events raised for another placement are ignored, so the two
// have to agree.
constexpr const char* kVideo = R"({"placement": "Store"})";
constexpr std::string_view kRewarded = AdEvents::REWARDED;
constexpr std::string_view kClosed = AdEvents::CLOSED;
constexpr std::string_view kFailed = AdEvents::SHOW_FAILED;

class PromotionActionsVideoTest : public testing::PromotionActionsBed {
public:
    // Stands for the server's part: the reward is put where the next player-data answer will look,
    // so call this before that answer.
    void rewardArrives(int32_t chips = 3000) { player->pendingRewards->push_back(adReward(kStore, chips)); }
    // The player data answers; the retry after it comes 1 s later.
    void answerAndWait(testing::TestPromotionHolder& holder) {
        // The answer has to come first because it starts the one-second wait. Afterwards a new
        // player-data request is open, ready for the next call.
        players->playerData.succeed();
        advance(holder, 1);
    }
};

TEST_F(PromotionActionsVideoTest, the_popup_mutes_keeps_the_seat_and_grants_the_reward_from_the_button) {
    auto holder = popup("show_ad", kVideo);
    actions->press();
    EXPECT_EQ(take(), (Steps{"ShowSpinnerSignal", "showAd Store"}));
    EXPECT_EQ(sounds->volume, 0);
    EXPECT_EQ(slots->keepAlives, 1);
    EXPECT_TRUE(holder->acting());

    // On the pop-up the reward event alone does nothing visible; the player data is asked for when
    // the video has also closed.
    ads->raiseFor(kRewarded, kStore);
    EXPECT_TRUE(take().empty()) << "the video still plays";
    ads->raiseFor(kClosed, kStore);
    // 0.7 is the volume from before the video; the close restores it and gives up the seat before
    // any reward is granted.
    EXPECT_EQ(sounds->volume, 0.7);
    EXPECT_EQ(slots->keepAlives, 0);
    EXPECT_EQ(take(), (Steps{"updates on", "player data"}));

    rewardArrives(3000);
    players->playerData.succeed();
    // The flight shows 5000 + 3000 = 8000, the balance after the reward.
    EXPECT_EQ(take(), (Steps{"HideSpinnerSignal", "updates off", "fly 8000 from 120,340", "acceptPendingReward",
                             "close interacted"}));
    EXPECT_TRUE(player->pendingRewards->empty());
    flight->land();
    EXPECT_EQ(take(), (Steps{"updates on"}));
    EXPECT_EQ(player->chips(), 8000);
    EXPECT_EQ(ads->listening(), 0u);
}

TEST_F(PromotionActionsVideoTest, a_close_before_the_reward_waits_three_seconds_for_it) {
    struct Row {
        const char* name;
        double rewardAfter;  // seconds after the close; negative: never
        Steps steps;
    };
    // The steps are those recorded after a further 3 s. In the first row the reward comes 2.9 s
    // after the close, so by 5.9 s the player data was asked for and no close followed. In the
    // second, nothing happens by 2.99 s and the pop-up closes during the next 3 s.
    const Row rows[] = {
        {"reward at 2.9 s", 2.9, {"updates on", "player data"}},
        {"no reward", -1, {"HideSpinnerSignal", "close interacted"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto holder = popup("show_ad", kVideo);
        actions->press();
        ads->raiseFor(kClosed, kStore);
        take();
        if (row.rewardAfter >= 0) {
            advance(*holder, row.rewardAfter);
            ads->raiseFor(kRewarded, kStore);
        } else {
            advance(*holder, 2.99);
            EXPECT_TRUE(take().empty()) << "2.99 s";
        }
        // Takes both rows beyond the three-second limit. In the row with a reward this shows that
        // the wait was called off, since a close would appear among the steps.
        advance(*holder, 3);
        EXPECT_EQ(take(), row.steps);
        if (row.rewardAfter >= 0) {
            rewardArrives();
            players->playerData.succeed();
            EXPECT_EQ(holder->closes, 1) << "granted once";
            // Neither an old wait nor a retry may close the pop-up a second time.
            advance(*holder, 5);
            EXPECT_EQ(holder->closes, 1);
        }
        // Drops the steps of the grant, so that the next row starts with an empty list.
        take();
    }
}

TEST_F(PromotionActionsVideoTest, without_a_video_the_popup_is_usable_again_at_once) {
    ads->available = false;
    auto holder = popup("show_ad", kVideo);
    actions->press();
    // The show is tried and refused at once. There is no "close interacted": the pop-up stays open
    // after the box.
    EXPECT_EQ(take(), (Steps{"ShowSpinnerSignal", "showAd Store",
                             "box ERROR! / ATTEMPTED TO SHOW AD WHEN NOT AVAILABLE. PLEASE TRY AGAIN LATER",
                             "HideSpinnerSignal"}));
    EXPECT_EQ(sounds->volume, 0.7);
    EXPECT_EQ(slots->keepAlives, 0);
    EXPECT_FALSE(holder->acting()) << "the close button works again";
    EXPECT_EQ(ads->listening(), 0u);
}

TEST_F(PromotionActionsVideoTest, a_video_that_fails_to_play_ends_like_a_close_and_says_so) {
    auto holder = popup("show_ad", kVideo);
    actions->press();
    take();
    ads->raiseFor(kFailed, kStore);
    EXPECT_EQ(take(), (Steps{"box ERROR! / AD VIDEO COULD NOT BE SERVED. PLEASE TRY AGAIN LATER"}));
    EXPECT_EQ(sounds->volume, 0.7);
    EXPECT_EQ(slots->keepAlives, 0);
    // As after a close, three seconds are left for a reward before the pop-up goes.
    advance(*holder, 3);
    EXPECT_EQ(take(), (Steps{"HideSpinnerSignal", "close interacted"}));
}

TEST_F(PromotionActionsVideoTest, events_of_another_placement_or_after_the_popup_closed_are_not_heard) {
    auto holder = popup("show_ad", kVideo);
    actions->press();
    take();
    for (std::string_view event : {kRewarded, kClosed, kFailed}) ads->raiseFor(event, "LobbyHUD");
    // A payload that is not JSON has to be ignored like one for another placement.
    ads->raise(kRewarded, "not json");
    EXPECT_TRUE(take().empty());
    // Still muted, so none of these events was taken for the end of the video.
    EXPECT_EQ(sounds->volume, 0);

    ads->raiseFor(kClosed, kStore);
    advance(*holder, 3);
    EXPECT_EQ(take(), (Steps{"HideSpinnerSignal", "close interacted"}));
    ads->raiseFor(kRewarded, kStore);
    ads->raiseFor(kFailed, kStore);
    EXPECT_TRUE(take().empty()) << "the reward stays on the server";
}

TEST_F(PromotionActionsVideoTest, a_reward_still_missing_after_five_retries_a_second_apart_closes_with_a_notice) {
    auto holder = popup("show_ad", kVideo);
    actions->press();
    ads->raiseFor(kRewarded, kStore);
    ads->raiseFor(kClosed, kStore);
    take();
    // The first answer holds no reward. It does not ask again at once but starts a wait of one
    // second, tested on both sides at 0.99 s and 1 s.
    players->playerData.succeed();
    advance(*holder, 0.99);
    EXPECT_TRUE(take().empty()) << "0.99 s";
    advance(*holder, 0.01);
    EXPECT_EQ(take(), (Steps{"player data"}));
    for (int i = 0; i < 4; ++i) answerAndWait(*holder);
    // The parentheses matter: they build four equal steps, one for each answer of the loop. With
    // the retry before, that makes five.
    EXPECT_EQ(take(), (Steps(4, "player data")));
    EXPECT_EQ(actions->videoRetries(), 5);
    // The sixth answer, to the fifth retry, uses up the count: the player gets a notice in place
    // of a further request.
    players->playerData.succeed();
    EXPECT_EQ(take(), (Steps{"box NOTICE! / AD REWARD STILL PROCESSING. REWARD WILL BE DELIVERED TO YOUR ACCOUNT AND "
                             "PRESENTED DURING LOGIN IN THE NEAR FUTURE.",
                             "HideSpinnerSignal", "close interacted"}));
}

TEST_F(PromotionActionsVideoTest, a_reward_on_the_last_retry_is_still_granted) {
    auto holder = popup("show_ad", kVideo);
    actions->press();
    ads->raiseFor(kRewarded, kStore);
    ads->raiseFor(kClosed, kStore);
    // Five answers without a reward lead to five retries, and the request of the last one is still
    // open.
    for (int i = 0; i < 5; ++i) answerAndWait(*holder);
    take();
    rewardArrives(100);
    players->playerData.succeed();
    // The reward is looked for before the retry count ends the search. The flight shows 5000 + 100
    // = 5100.
    EXPECT_EQ(take(), (Steps{"HideSpinnerSignal", "updates off", "fly 5100 from 120,340", "acceptPendingReward",
                             "close interacted"}));
}

TEST_F(PromotionActionsVideoTest, the_card_shows_one_video_at_a_time_without_spinner_or_seat) {
    auto holder = card("show_ad", kVideo);
    actions->select();
    // The second choice falls while the video shows and must not start another; "showAd Store"
    // appears once.
    actions->select();
    EXPECT_EQ(take(), (Steps{"showAd Store"}));
    EXPECT_EQ(slots->keepAlives, 0);
    EXPECT_EQ(sounds->volume, 0);
    EXPECT_TRUE(actions->videoShowing());

    // The reward before the close: the sound comes back only with the close.
    ads->raiseFor(kRewarded, kStore);
    // Unlike the pop-up, the card asks for the player data at the reward event without waiting for
    // the close, and its spinner appears now.
    EXPECT_EQ(take(), (Steps{"ShowSpinnerSignal", "updates on", "player data"}));
    EXPECT_FALSE(actions->videoShowing());
    EXPECT_EQ(sounds->volume, 0);
    ads->raiseFor(kClosed, kStore);
    EXPECT_EQ(sounds->volume, 0.7);
    // Both events have been heard, and the card must have removed its listeners.
    EXPECT_EQ(ads->listening(), 0u);

    rewardArrives(2500);
    players->playerData.succeed();
    // The card presents the reward in a message box, where the pop-up lets chips fly from its
    // button. Updates stay off while the box is open.
    EXPECT_EQ(take(), (Steps{"updates off", "box SUPER! / YOU RECEIVED", "HideSpinnerSignal"}));
    const auto box = boxes.back();
    EXPECT_EQ(box->messageBoxType, "REWARD_TICKET");
    EXPECT_EQ(box->chipsAmount, 2500);
    EXPECT_EQ(box->button1Text, "OK");
    // The reward is accepted when the box is answered, not when it appears.
    pressBox();
    EXPECT_EQ(take(), (Steps{"acceptPendingReward", "updates on"}));
    EXPECT_TRUE(player->pendingRewards->empty());
    // The balance is checked after the box's chips have landed: 5000 + 2500 = 7500.
    landBoxChips();
    EXPECT_EQ(take(), (Steps{"updates on"}));
    EXPECT_EQ(player->chips(), 7500);
    EXPECT_EQ(holder->closes, 0);
}

TEST_F(PromotionActionsVideoTest, on_the_card_a_reward_after_the_close_is_still_granted_and_the_next_video_mutes_again) {
    card("show_ad", kVideo);
    actions->select();
    ads->raiseFor(kClosed, kStore);
    EXPECT_EQ(sounds->volume, 0.7);
    // The close restored the sound but did not end the listening, so a late reward still starts
    // the grant.
    ads->raiseFor(kRewarded, kStore);
    EXPECT_EQ(take(), (Steps{"showAd Store", "ShowSpinnerSignal", "updates on", "player data"}));
    rewardArrives();
    players->playerData.succeed();
    pressBox();
    take();

    actions->select();
    EXPECT_EQ(take(), (Steps{"showAd Store"}));
    // Restoring the sound once must not stop the next video from muting it again.
    EXPECT_EQ(sounds->volume, 0);
    ads->raiseFor(kClosed, kStore);
    EXPECT_EQ(sounds->volume, 0.7);
}

TEST_F(PromotionActionsVideoTest, a_video_without_a_placement_is_not_available) {
    // No placement, one of the wrong type and an empty one are treated alike. No "showAd" step is
    // expected, so the ad service is not even asked.
    for (const char* data : {"{}", R"({"placement": 7})", R"({"placement": ""})"}) {
        SCOPED_TRACE(data);
        auto holder = popup("show_ad", std::string(data));
        actions->press();
        EXPECT_EQ(take(), (Steps{"ShowSpinnerSignal",
                                 "box ERROR! / ATTEMPTED TO SHOW AD WHEN NOT AVAILABLE. PLEASE TRY AGAIN LATER",
                                 "HideSpinnerSignal"}));
        EXPECT_FALSE(holder->acting());
        EXPECT_EQ(sounds->volume, 0.7);
    }
}

TEST_F(PromotionActionsVideoTest, the_card_restores_the_sound_at_the_first_close_and_reports_failures) {
    struct Row {
        const char* name;
        bool available;
        std::string_view event;
        Steps steps;
    };
    const Row rows[] = {
        {"closed", true, kClosed, {"showAd Store"}},
        {"not available", false, {}, {"showAd Store", "box ERROR! / ATTEMPTED TO SHOW AD WHEN NOT AVAILABLE. PLEASE TRY AGAIN LATER"}},
        {"not served", true, kFailed, {"showAd Store", "box ERROR! / AD VIDEO COULD NOT BE SERVED. PLEASE TRY AGAIN LATER"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set for each row, because the second row turns the videos off and the third needs them
        // again.
        ads->available = row.available;
        card("show_ad", kVideo);
        actions->select();
        // The row without an available video has no event to raise; its failure comes from
        // select() itself.
        if (!row.event.empty()) ads->raiseFor(row.event, kStore);
        EXPECT_EQ(take(), row.steps);
        EXPECT_EQ(sounds->volume, 0.7);
        EXPECT_FALSE(actions->videoShowing());
        ads->raiseFor(kClosed, kStore);
        EXPECT_EQ(sounds->volume, 0.7) << "a second close changes nothing";
    }
}

TEST_F(PromotionActionsVideoTest, the_cards_retries_are_counted_over_all_its_videos) {
    auto holder = card("show_ad", kVideo);
    actions->select();
    ads->raiseFor(kRewarded, kStore);
    ads->raiseFor(kClosed, kStore);
    for (int i = 0; i < 3; ++i) answerAndWait(*holder);
    rewardArrives();
    players->playerData.succeed();
    pressBox();
    // Granting the reward does not set the count back, which the second video depends on.
    EXPECT_EQ(actions->videoRetries(), 3);

    actions->select();
    ads->raiseFor(kRewarded, kStore);
    ads->raiseFor(kClosed, kStore);
    take();
    // Three retries are already spent, so two more reach the limit of five and the next answer
    // brings the notice.
    for (int i = 0; i < 2; ++i) answerAndWait(*holder);
    players->playerData.succeed();
    EXPECT_EQ(take(), (Steps{"player data", "player data",
                             "box NOTICE! / AD REWARD STILL PROCESSING. REWARD WILL BE DELIVERED TO YOUR ACCOUNT AND "
                             "PRESENTED DURING LOGIN IN THE NEAR FUTURE.",
                             "HideSpinnerSignal"}));
}

TEST_F(PromotionActionsVideoTest, a_holder_disposed_during_the_video_unmutes_frees_the_seat_and_hears_nothing_more) {
    popup("show_ad", kVideo);
    actions->press();
    take();
    // Disposing in the middle of a video must undo what starting it did: the spinner, the mute,
    // the seat and the listeners.
    actions->dispose();
    EXPECT_EQ(take(), (Steps{"HideSpinnerSignal"}));
    EXPECT_EQ(sounds->volume, 0.7);
    EXPECT_EQ(slots->keepAlives, 0);
    EXPECT_EQ(ads->listening(), 0u);

    card("show_ad", kVideo);
    actions->select();
    // The reward without a close leaves the card muted and with an open player-data request, so
    // the destructor has both to deal with.
    ads->raiseFor(kRewarded, kStore);
    take();
    // Destroys the actions without calling dispose() first; the cleanup must happen here too.
    actions.reset();
    EXPECT_EQ(take(), (Steps{"HideSpinnerSignal"}));
    // The answer arrives after its asker is gone and must not reach the destroyed object.
    players->playerData.succeed();
    EXPECT_TRUE(take().empty()) << "the player data lands on nothing";
    EXPECT_EQ(sounds->volume, 0.7);
}

}  // namespace
}  // namespace lumi
