/*
 * Drives the rewarded-video panel through scripted SDK events and hand-fed player data, and reads
 * the outcome from the panel, the message boxes and an ordered log. A show starts with a tap. A
 * rewarded event then makes the panel refresh the player data, and the reward counts as confirmed
 * when an answer carries one for the panel's own placement. Scripts must be set before the tap,
 * and each answer is given by the test itself. Frames last 0.1 s, so step counts decide which
 * one-second polls have run. Where a test loops over rows, each row opens a host and removes it
 * again.
 */
#include "social/ads/IronSourceAdView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "src/social/support/AdPanelBed.h"

namespace lumi {
namespace {

using testing::AdHostScreen;

// The same string names the host's placement, the SDK's cap and show script, and the reward in the
// player data. The panel matches on it, so a different spelling in one place would read as another
// placement.
const char* const kSideBar = "SlotSideBar";

class IronSourceAdViewTest : public testing::AdPanelBed {
protected:
    std::string amountText(IronSourceAdView& panel) { return panel.getControlAs<ui::Label>("ChipAmount")->text(); }
    // Counts over the whole log, so a test that expects an exact number after earlier activity has
    // to clear the log first.
    size_t refreshes() const { return static_cast<size_t>(std::count(log.begin(), log.end(), "updatePlayerData without offset")); }
    // A tap on the panel whose show brings the rewarded and then the closed event.
    void watch(IronSourceAdView& panel) {
        // The script has to be in place before the tap, because the tap starts the show. The three
        // steps then leave time for both events to arrive.
        scriptShow(panel.placement(), {AdEvents::REWARDED, AdEvents::CLOSED});
        tap(panel);
        step(3);
    }
    // Answers player data until the count of answers; the reward comes with the `withReward`-th.
    void answers(int count, int withReward, const std::string& placement = kSideBar) {
        // Counting starts at 1, so a `withReward` of 0 matches no answer and all of them come back
        // empty. With (3, 3) the sequence is empty, wait, empty, wait, reward. There is no wait
        // after the last answer, so the caller sees the state that this answer itself produced.
        for (int n = 1; n <= count; ++n) {
            answerPlayerData(n == withReward ? placement : std::string());
            if (n < count) step(11);  // the re-poll 1 s later (ten frames of 0.1 s fall a hair short)
        }
    }
};

TEST_F(IronSourceAdViewTest, the_panel_is_named_after_its_bundle_and_lays_out_its_placement) {
    for (const char* placement : {"LobbyHUD", "SlotSideBar", "Store"}) {
        auto host = openHost(placement);
        ASSERT_TRUE(host->isLoaded()) << placement << ::testing::PrintToString(errors());
        EXPECT_EQ(host->panel->name(), "IronSource");
        EXPECT_EQ(host->panel->layoutName(), std::string(placement) + "_layout");
        EXPECT_EQ(host->panel->parentPointer(), host->getControl("IronSource").get()) << "in its host's container";
    }
}

// One row of conditions: `capped` applies to the side bar placement alone, while `video` is the
// availability for the SDK as a whole.
struct Availability {
    const char* name;
    bool started;
    bool video;
    bool capped;
    bool visible;
};

TEST_F(IronSourceAdViewTest, the_panel_shows_itself_only_while_its_placement_has_a_video) {
    // Each hidden row fails for a single reason. The first has a video and no cap, so only the
    // missing start can hide the panel.
    const Availability rows[] = {
        {"not started", false, true, false, false},
        {"no video", true, false, false, false},
        {"capped", true, true, true, false},
        {"available", true, true, false, true},
    };
    for (const Availability& row : rows) {
        SCOPED_TRACE(row.name);
        // Nothing in the loop stops the ads again, so the row that is not started has to stay
        // first.
        if (row.started) startAds(row.video);
        sdk->setAvailable(row.video);
        sdk->setCapped(kSideBar, row.capped);
        auto host = openHost(kSideBar);
        EXPECT_EQ(host->panel->visible(), row.visible) << "after the framework showed it";
        layers->layerRemoveChild("game", host, Dispose::Yes);
        endOfFrame();
    }
}

TEST_F(IronSourceAdViewTest, the_availability_is_checked_every_second_and_the_amount_read_until_written) {
    startAds(false);
    auto host = openHost(kSideBar);
    auto& panel = *host->panel;
    EXPECT_FALSE(panel.visible());
    sdk->setAvailable(true);
    // Nine frames make 0.9 s, just before the first poll. The tenth frame reaches it, which pins
    // the interval from both sides.
    step(9);
    EXPECT_FALSE(panel.visible()) << "0.9 s";
    step(1);
    EXPECT_TRUE(panel.visible()) << "1 s";
    EXPECT_FALSE(panel.amountSet()) << "no placement information yet";
    // A placement without its own information takes the default placement's, in full.
    sdk->setPlacementInfo("DefaultRewardedVideo", R"({"reward_amount": "12500"})");
    // The next poll finds the default placement's amount. It is given as a JSON string here, and
    // is still read as a number and grouped: "12500" becomes "12,500".
    step(10);
    EXPECT_TRUE(panel.amountSet());
    EXPECT_EQ(amountText(panel), "12,500");
    // A panel that read the amount again would now show "99". Once the amount is set, later polls
    // check only the availability.
    sdk->setPlacementInfo("DefaultRewardedVideo", R"({"reward_amount": 99})");
    step(10);
    EXPECT_EQ(amountText(panel), "12,500") << "written once";
    sdk->setAvailable(false);
    step(10);
    EXPECT_FALSE(panel.visible());
}

// What the SDK returns for a placement and what the label then holds. An amount that is not set
// goes with an empty label, not with a written zero.
struct Amount {
    const char* info;
    bool set;
    const char* text;
};

TEST_F(IronSourceAdViewTest, a_known_amount_above_zero_is_written_at_layout_in_full) {
    // The values 1 and 0 mark the border: 1 is written, 0 counts as no amount. Unreadable and
    // empty information end the same way as 0, without stopping the panel from loading.
    const Amount rows[] = {
        {R"({"placement_reward_amount": 2500000})", true, "2,500,000"},
        {R"({"placement_reward_amount": 1})", true, "1"},
        {R"({"placement_reward_amount": 0})", false, ""},
        {"not json", false, ""},
        {"", false, ""},
    };
    startAds();
    for (const Amount& row : rows) {
        SCOPED_TRACE(row.info);
        sdk->setPlacementInfo(kSideBar, row.info);
        auto host = openHost(kSideBar);
        EXPECT_EQ(host->panel->amountSet(), row.set);
        EXPECT_EQ(amountText(*host->panel), row.text);
        // Holds for the rows without an amount too: visibility follows the video, not the amount.
        EXPECT_TRUE(host->panel->visible());
        layers->layerRemoveChild("game", host, Dispose::Yes);
        endOfFrame();
    }
    EXPECT_TRUE(only("activity").empty()) << "an embedded panel raises no activity indicator";
}

TEST_F(IronSourceAdViewTest, a_layout_without_an_amount_still_offers_the_video) {
    startAds();
    sdk->setPlacementInfo("Store", R"({"reward_amount": 300})");
    // The layout has to be swapped before the host opens. The new one has the tagged button but no
    // amount label, so this test asks `amountSet` and leaves `amountText` alone.
    for (auto& [name, text] : panelLayouts)
        if (name == "Store_layout") text = layout(quad("Show0", R"({"tag": "ShowButton"})"));
    auto host = openHost("Store");
    auto& panel = *host->panel;
    ASSERT_TRUE(panel.isLoaded());
    EXPECT_TRUE(panel.visible());
    EXPECT_FALSE(panel.amountSet());
    // Lets a poll run while an amount is known but there is no label to write it to. The panel
    // must come through this and still react to the tap.
    step(10);
    scriptShow("Store", {AdEvents::CLOSED});
    tap(panel);
    EXPECT_TRUE(panel.showing());
    step(2);
    EXPECT_FALSE(panel.showing());
}

TEST_F(IronSourceAdViewTest, a_show_mutes_the_game_and_keeps_the_seat_until_the_close_in_either_order) {
    // The two events may arrive in either order, so neither may rely on the other having come
    // first: the close ends the show, and the reward starts the confirmation.
    const std::vector<std::vector<std::string_view>> orders = {{AdEvents::REWARDED, AdEvents::CLOSED},
                                                               {AdEvents::CLOSED, AdEvents::REWARDED}};
    for (const auto& order : orders) {
        SCOPED_TRACE(std::string(order[0]));
        startAds();
        auto host = openHost(kSideBar);
        auto& panel = *host->panel;
        // Set after the host is open and followed by clearing the history, so that the recorded
        // changes belong to the show alone.
        volume->volume = 0.8;
        volume->changes.clear();
        scriptShow(kSideBar, order);
        // Taken as a baseline, so that calls recorded in the first pass do not disturb the count
        // in the second.
        const size_t shows = sdk->calls().count("showRewardedVideo");
        tap(panel);
        EXPECT_TRUE(panel.showing());
        EXPECT_EQ(keepAlive->holds, 1);
        EXPECT_EQ(volume->volume, 0);
        tap(panel, 1);  // ignored while showing
        EXPECT_EQ(sdk->calls().count("showRewardedVideo"), shows + 1);
        EXPECT_EQ(keepAlive->holds, 1);
        step(3);
        EXPECT_FALSE(panel.showing());
        EXPECT_EQ(keepAlive->holds, 0);
        // Exactly one mute and one restore. Had the second tap muted again, the list would hold
        // another entry, and the volume saved for later could have been 0 instead of 0.8.
        EXPECT_EQ(volume->changes, (std::vector<double>{0, 0.8}));
        // No player data has been answered yet, so the confirmation is still open although the
        // show is over.
        EXPECT_TRUE(panel.rewarding()) << "the reward is confirmed after the close all the same";
        layers->layerRemoveChild("game", host, Dispose::Yes);
        endOfFrame();
    }
}

TEST_F(IronSourceAdViewTest, the_panel_stays_visible_while_its_video_shows) {
    startAds();
    auto host = openHost(kSideBar);
    auto& panel = *host->panel;
    // An empty script brings no event, so the show stays open for the rest of the test.
    scriptShow(kSideBar, {});
    tap(panel);
    sdk->setAvailable(false);
    // Two seconds cover two polls without a video. Outside a show, one such poll is enough to hide
    // the panel.
    step(20);
    EXPECT_TRUE(panel.visible()) << "showing";
    EXPECT_TRUE(panel.showing());
}

TEST_F(IronSourceAdViewTest, the_rewarded_event_confirms_the_reward_and_the_box_claims_and_books_it) {
    startAds();
    vtgPlayer->setChips(5000);
    auto host = openHost(kSideBar);
    auto& panel = *host->panel;
    log.clear();
    watch(panel);
    // Player updates are switched back on before the refresh is requested, because the reward is
    // looked for in the refreshed data.
    EXPECT_EQ(log, (testing::Log{"spinner on", "disablePlayerUpdate off", "updatePlayerData without offset"}));
    log.clear();
    answerPlayerData(kSideBar, 1000);
    // Updates are off from here until the box's third action, and over that span the balance stays
    // at 5000.
    EXPECT_EQ(log, (testing::Log{"disablePlayerUpdate on", "spinner off", "box SUPER!"}));
    EXPECT_FALSE(panel.rewarding());
    ASSERT_EQ(boxes.size(), 1u);
    const MessageBoxData& box = *boxes[0];
    EXPECT_EQ(box.messageBoxType, "REWARD_TICKET");
    EXPECT_EQ(box.message, "YOU RECEIVED");
    EXPECT_EQ(box.chipsAmount, 1000) << "the chips grants only";
    EXPECT_EQ(box.button1Text, "OK");
    EXPECT_EQ(panel.chips(), 1000);
    // A copy is kept because the panel drops its own when the reward is claimed, and the claim is
    // compared with it afterwards.
    const auto reward = panel.reward();
    ASSERT_TRUE(reward);

    // The box reports in two stages. This first action claims the reward and removes it from the
    // pending ones, but adds no chips.
    press(box, &MessageBoxData::callbackAction1);
    ASSERT_EQ(claims->claimed.size(), 1u);
    EXPECT_EQ(claims->claimed[0], reward);
    EXPECT_TRUE(vtgPlayer->pendingRewards->empty());
    EXPECT_FALSE(panel.reward()) << "forgotten";
    EXPECT_EQ(vtgPlayer->chips(), 5000) << "booked after the flight";
    log.clear();
    // The second stage books the chips, 5000 + 1000 = 6000, and only then lets player updates
    // through again.
    press(box, &MessageBoxData::callbackAction3);
    EXPECT_EQ(log, (testing::Log{"disablePlayerUpdate off"}));
    EXPECT_EQ(vtgPlayer->chips(), 6000);
}

// One run of the search. The first answer belongs to the refresh made by the rewarded event
// itself, so `retries` is one less than `answers`.
struct RePolls {
    int rewardAt;  // the answer that carries the reward; 0: none does
    int answers;
    int retries;
    const char* box;
};

TEST_F(IronSourceAdViewTest, the_reward_is_looked_for_again_a_second_later_at_most_five_times) {
    // The third row finds the reward on the last possible try: one refresh and five re-polls make
    // six answers. The fourth uses up the same six without a reward and ends in the notice.
    const RePolls rows[] = {
        {1, 1, 0, "SUPER!"},
        {3, 3, 2, "SUPER!"},
        {6, 6, 5, "SUPER!"},
        {0, 6, 5, "NOTICE!"},
    };
    for (const RePolls& row : rows) {
        SCOPED_TRACE(row.rewardAt);
        startAds();
        auto host = openHost(kSideBar);
        auto& panel = *host->panel;
        boxes.clear();
        log.clear();
        watch(panel);
        answers(row.answers, row.rewardAt);
        EXPECT_EQ(refreshes(), static_cast<size_t>(row.answers));
        EXPECT_EQ(panel.retryCount(), row.retries);
        EXPECT_FALSE(panel.rewarding());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->title, row.box);
        // Three seconds would be enough for several more re-polls if the search had not stopped.
        step(30);
        EXPECT_EQ(refreshes(), static_cast<size_t>(row.answers)) << "no poll after the outcome";
        layers->layerRemoveChild("game", host, Dispose::Yes);
        endOfFrame();
        // This test claims no reward, so one left pending could be found by the next row, which
        // opens the same placement.
        vtgPlayer->pendingRewards->clear();
    }
}

TEST_F(IronSourceAdViewTest, a_re_poll_waits_one_second_and_the_count_is_kept_for_the_next_reward) {
    startAds();
    auto host = openHost(kSideBar);
    auto& panel = *host->panel;
    watch(panel);
    answerPlayerData();
    step(9);
    EXPECT_EQ(refreshes(), 1u) << "0.9 s";
    step(2);
    EXPECT_EQ(refreshes(), 2u) << "1.1 s";
    answerPlayerData();
    step(11);
    answerPlayerData(kSideBar);
    // Two empty answers each cost a re-poll. Finding the reward does not reset the count, so 5 - 2
    // = 3 remain for the next one.
    EXPECT_EQ(panel.retryCount(), 2) << "found at the third answer";
    // Claiming takes the reward out of the pending list, so the second round cannot be satisfied
    // by the first one's reward.
    press(*boxes.at(0), &MessageBoxData::callbackAction1);

    // The next reward has the three re-polls left over.
    log.clear();
    boxes.clear();
    watch(panel);
    // One refresh and the three remaining re-polls make four answers, all without a reward.
    answers(4, 0);
    EXPECT_EQ(refreshes(), 4u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->title, "NOTICE!");
    EXPECT_EQ(boxes[0]->messageBoxType, "SCROLL_TEXT");
    EXPECT_EQ(boxes[0]->message,
              "AD REWARD STILL PROCESSING. REWARD WILL BE DELIVERED TO YOUR ACCOUNT AND PRESENTED DURING LOGIN IN THE "
              "NEAR FUTURE.");
    EXPECT_EQ(boxes[0]->button1Text, "OK");
    // Only the end of the log is compared, since the refreshes stand before it. The spinner has to
    // go before the box appears.
    EXPECT_EQ(log.back(), "box NOTICE!");
    EXPECT_EQ(log[log.size() - 2], "spinner off");
}

TEST_F(IronSourceAdViewTest, two_panels_each_confirm_their_own_placement) {
    startAds();
    // Both panels are open on the same SDK, so each has to pick out its own events by placement.
    auto lobby = openHost("LobbyHUD");
    auto store = openHost("Store");
    log.clear();
    watch(*store->panel);
    EXPECT_TRUE(store->panel->rewarding());
    EXPECT_FALSE(lobby->panel->rewarding()) << "another placement's reward";
    EXPECT_EQ(refreshes(), 1u);
    // A second rewarded event while confirming is ignored.
    sdk->raiseLater({std::string(AdEvents::REWARDED), AdEvents::data("Store")});
    step(2);
    EXPECT_EQ(refreshes(), 1u);
    // The lobby's reward in the inbox is not the store's.
    answerPlayerData("LobbyHUD");
    EXPECT_TRUE(store->panel->rewarding());
    // An answer with somebody else's reward counts as a miss and uses up a re-poll.
    EXPECT_EQ(store->panel->retryCount(), 1);
    step(11);
    answerPlayerData("Store");
    EXPECT_FALSE(store->panel->rewarding());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(store->panel->reward()->placement, "Store");
}

// `failedPlacement` is the one named in the failure event and may differ from the one shown. It
// plays no part when `showFails` is false.
struct Failure {
    const char* name;
    bool showFails;           // else: no video at the tap
    const char* failedPlacement;
    const char* message;      // none: no box
};

TEST_F(IronSourceAdViewTest, a_failed_show_ends_it_and_tells_the_player) {
    // In the second row the event names another placement, so the player is told nothing, yet the
    // show must still end and give back the sound and the seat.
    const Failure rows[] = {
        {"show failed", true, kSideBar, "AD SERVICE FAILED TO SHOW AD. PLEASE TRY AGAIN LATER"},
        {"another placement's show failed", true, "Store", nullptr},
        {"not available at the tap", false, kSideBar, "ATTEMPTED TO SHOW AD WHEN NOT AVAILABLE. PLEASE TRY AGAIN LATER"},
    };
    for (const Failure& row : rows) {
        SCOPED_TRACE(row.name);
        startAds();
        auto host = openHost(kSideBar);
        auto& panel = *host->panel;
        boxes.clear();
        volume->volume = 0.8;
        if (row.showFails) {
            scriptShow(kSideBar, {AdEvents::SHOW_FAILED}, row.failedPlacement);
        } else {
            sdk->setAvailable(false);  // before the next poll hides the panel
        }
        // No frame may pass between losing the video and this tap, or a poll could hide the panel
        // first.
        tap(panel);
        step(2);
        EXPECT_FALSE(panel.showing());
        EXPECT_EQ(keepAlive->holds, 0);
        EXPECT_EQ(volume->volume, 0.8);
        if (!row.message) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0]->title, "ERROR!");
            EXPECT_EQ(boxes[0]->message, row.message);
            EXPECT_EQ(boxes[0]->messageBoxType, "SCROLL_TEXT");
            EXPECT_EQ(boxes[0]->button1Text, "OK");
        }
        layers->layerRemoveChild("game", host, Dispose::Yes);
        endOfFrame();
    }
}

TEST_F(IronSourceAdViewTest, empty_or_unreadable_event_data_is_ignored) {
    startAds();
    auto host = openHost(kSideBar);
    // An empty string is skipped silently. The other two each leave a warning: one is not JSON,
    // the other is valid JSON but an array where an object is needed.
    for (const char* data : {"", "not json", "[1, 2]"}) {
        sdk->raiseLater({std::string(AdEvents::REWARDED), data});
        step(2);
    }
    EXPECT_FALSE(host->panel->rewarding());
    EXPECT_EQ(refreshes(), 0u);
    EXPECT_EQ(bed.consoleLines("WARNING").size(), 2u) << "the two that are no JSON object";
    problems.clear();
}

TEST_F(IronSourceAdViewTest, a_panel_removed_during_its_show_hears_no_more_and_gives_the_sound_and_seat_back) {
    startAds();
    auto host = openHost(kSideBar);
    // A weak pointer, so that the test does not keep the panel alive. At the end it shows that
    // neither a listener nor a poll still owns the panel.
    std::weak_ptr<IronSourceAdView> panel = host->panel;
    scriptShow(kSideBar, {AdEvents::REWARDED, AdEvents::CLOSED});
    tap(*host->panel);
    // No step lies between the tap and the removal, so the scripted events are still outstanding
    // when the panel goes.
    layers->layerRemoveChild("game", host, Dispose::Yes);
    endOfFrame();
    host.reset();
    // No close event will reach it: the game must not stay muted with its seat held.
    EXPECT_EQ(volume->volume, 0.8);
    EXPECT_EQ(keepAlive->holds, 0);
    // Gives the outstanding events time to arrive. A panel still listening would answer the
    // rewarded one with a refresh.
    step(30);
    EXPECT_EQ(refreshes(), 0u);
    EXPECT_TRUE(panel.expired());
}

}  // namespace
}  // namespace lumi
