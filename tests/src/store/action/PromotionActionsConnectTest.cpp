/*
 * Follows the facebook_connect action from its offer box to the final OK, and along its ways out,
 * for a popup and a card. Accepting shows the spinner, turns player updates off and logs in to the
 * social network, then to the server. A popup then sits the player down again at the game recorded
 * at the start, while a card goes straight to the closing box. The pop-up queue is paused
 * meanwhile and runs again half a second after OK, when the challenges are checked. Answers must
 * be given in the order the flow asks for them.
 */
#include <gtest/gtest.h>

#include "src/store/action/PromotionActionsBed.h"

namespace lumi {
namespace {

using testing::Steps;
using Kind = IPromotionActionHolder::Kind;

class PromotionActionsConnectTest : public testing::PromotionActionsBed {
protected:
    // The player sits at that game.
    void seat(std::string_view specClass, uint32_t specId) {
        // Replaces the whole reference, so in a loop it overrides the seat of the row before.
        player->inGame = std::make_shared<GameReference>(specClass, 900, specId);
    }
    // The offer accepted and both logins through.
    void loginThrough() {
        // The offer must be the last box shown. The order is fixed: the server login is requested
        // from inside the social login's success, so login->answer holds nothing before that.
        pressBox(1);
        social->succeed();
        login->answer.succeed();
    }
};

TEST_F(PromotionActionsConnectTest, the_offer_is_worded_by_holder_and_by_whether_the_guest_has_moved) {
    struct Row {
        Kind kind;
        bool migrated;
        const char* message;
        const char* yes;
        const char* no;
    };
    const Row rows[] = {
        {Kind::Popup, false, "CONNECT TO FACEBOOK TO COLLECT FREE BONUS CHIPS", "YES", "NO"},
        {Kind::Card, false, "CONNECT TO FACEBOOK TO COLLECT FREE BONUS CHIPS AND SEND GIFTS!", "YES", "NO"},
        {Kind::Card, true, "YOU HAVE ALREADY CONNECTED TO FACEBOOK, WELCOME BACK!", "OK", "CANCEL"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // NaN stands for a guest who has not moved; any real number, like 4242, counts as moved.
        // It is set before the press, as the wording is chosen when the box is shown.
        player->migratedTo = row.migrated ? 4242 : std::numeric_limits<double>::quiet_NaN();
        hold(row.kind, "facebook_connect");
        row.kind == Kind::Popup ? actions->press() : actions->select();
        ASSERT_FALSE(boxes.empty());
        const auto& box = *boxes.back();
        EXPECT_EQ(box.title, "NOTICE!");
        EXPECT_EQ(box.messageBoxType, "SCROLL_TEXT");
        EXPECT_EQ(box.message, row.message);
        EXPECT_EQ(box.button1Text, row.yes);
        EXPECT_EQ(box.button2Text, row.no);
        EXPECT_TRUE(queue->paused()) << "from the first box on";
        EXPECT_EQ(current->closes, 0);
        // Declining also ends this row's flow, so the next row starts with the queue running and
        // its pause is really its own.
        pressBox(2);
        EXPECT_FALSE(queue->paused());
    }
}

TEST_F(PromotionActionsConnectTest, over_a_slot_machine_the_popup_logs_in_sits_again_and_resumes_half_a_second_after_ok) {
    seat(GameReference::SLOTS_SPEC, 7);
    // The poll has to run beforehand, or the checks below could not tell a poll that was stopped
    // and started again from one that never ran.
    bank->startSlotsBankUpdate();
    auto holder = popup("facebook_connect");
    actions->press();
    EXPECT_EQ(take(), (Steps{"box NOTICE! / CONNECT TO FACEBOOK TO COLLECT FREE BONUS CHIPS"}));
    EXPECT_TRUE(holder->acting());

    pressBox(1);
    EXPECT_EQ(take(), (Steps{"ShowSpinnerSignal", "updates off", "social login"}));
    player->inGame.reset();  // the recorded game counts, not the one the model holds later
    social->succeed();
    EXPECT_EQ(take(), (Steps{"server login tok-1 fb-9"}));
    EXPECT_FALSE(bank->isPolling()) << "the guest's machine is not polled during the login";
    login->answer.succeed();
    EXPECT_EQ(take(), (Steps{"slots sit 7"}));
    slots->answer.succeed();
    EXPECT_TRUE(bank->isPolling());
    EXPECT_EQ(take(), (Steps{"box GREAT JOB! / YOU HAVE CONNECTED TO FACEBOOK!", "updates on", "HideSpinnerSignal",
                             "RefreshFacebookConnectSignal"}));
    EXPECT_EQ(boxes.back()->button1Text, "OK");
    EXPECT_TRUE(queue->paused());

    pressBox(1);
    // OK closes the popup at once, but the queue stays paused. The two advances of 0.49 and 0.02
    // add up to 0.51 and so put the half second between them: nothing may happen after the first,
    // everything after the second.
    EXPECT_EQ(take(), (Steps{"close interacted"}));
    advance(*holder, 0.49);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(queue->paused()) << "0.49 s after OK";
    advance(*holder, 0.02);
    EXPECT_EQ(take(), (Steps{"CheckChallengeProgressSignal"}));
    EXPECT_FALSE(queue->paused()) << "0.51 s after OK";
}

TEST_F(PromotionActionsConnectTest, the_popup_sits_again_by_the_recorded_games_class_and_says_great_job_either_way) {
    struct Row {
        const char* name;
        std::string_view specClass;
        uint32_t specId;
        bool sitFails;
        Steps sit;
    };
    const Row rows[] = {
        {"blackjack", GameReference::TABLE_SPEC, 31, false, {"table sit Classic"}},
        {"blackjack, refused", GameReference::TABLE_SPEC, 31, true, {"table sit Classic"}},
        {"video poker", GameReference::VIDEO_POKER_SPEC, 12, false, {"video poker sit 12"}},
        {"video poker, refused", GameReference::VIDEO_POKER_SPEC, 12, true, {"video poker sit 12"}},
        {"slot machine, refused", GameReference::SLOTS_SPEC, 7, true, {"slots sit 7"}},
        {"poker table", GameReference::POKER_TABLE_SPEC, 5, false, {}},
        {"lobby", "", 0, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The player model is shared by all rows, so the lobby row has to remove the seat left by
        // the row before.
        if (row.specClass.empty()) player->inGame.reset();
        else seat(row.specClass, row.specId);
        popup("facebook_connect");
        actions->press();
        loginThrough();
        Steps steps = take();
        // What remains begins with the first step after the server login. For blackjack that is
        // "table sit Classic"; for a poker table or the lobby, where nothing is sat at, it is
        // already the closing box.
        steps.erase(steps.begin(), steps.begin() + 5);  // offer, spinner, updates off, both logins
        if (row.sit.empty()) {
            ASSERT_FALSE(steps.empty());
            EXPECT_EQ(steps.front(), "box GREAT JOB! / YOU HAVE CONNECTED TO FACEBOOK!") << "at once";
        } else {
            ASSERT_EQ(steps, row.sit);
            // Picks the service that should have been asked, with slot machines as the remaining
            // case. Only that service holds an answer, and the closing box waits for it.
            auto& held = row.specClass == GameReference::TABLE_SPEC         ? tables->answer
                         : row.specClass == GameReference::VIDEO_POKER_SPEC ? videoPoker->answer
                                                                             : slots->answer;
            row.sitFails ? held.fail() : held.succeed();
        }
        EXPECT_EQ(boxes.back()->title, "GREAT JOB!");
        pressBox(1);
        // Exactly half a second is enough. The resume must be over before the next row, or its
        // pause would overlap with this one.
        advance(*current, 0.5);
        EXPECT_FALSE(queue->paused());
        take();
    }
}

TEST_F(PromotionActionsConnectTest, a_table_without_a_known_theme_is_reported_and_the_login_still_ends_well) {
    // Spec 99 is not in the themes map, so no table can be asked for. No seat is held either, and
    // the closing box is there as soon as both logins are through.
    seat(GameReference::TABLE_SPEC, 99);
    popup("facebook_connect");
    actions->press();
    loginThrough();
    EXPECT_EQ(boxes.back()->title, "GREAT JOB!");
    ASSERT_EQ(errors->reports.size(), 1u);
    EXPECT_NE(errors->reports[0].message->find("99"), std::string::npos);
}

TEST_F(PromotionActionsConnectTest, every_way_out_leaves_the_popup_open_and_usable_with_the_queue_running) {
    // Each row drives the flow from the open offer to one way out and lists the steps from there.
    // The three refusals before the server login show no "server login" step, and NO shows no
    // spinner, since none was shown.
    struct Row {
        const char* name;
        std::function<void(PromotionActionsConnectTest&)> fail;
        Steps steps;
    };
    const Row rows[] = {
        {"NO", [](PromotionActionsConnectTest& t) { t.pressBox(2); }, {"updates on"}},
        {"social login refused",
         [](PromotionActionsConnectTest& t) {
             t.pressBox(1);
             t.social->fail();
         },
         {"ShowSpinnerSignal", "updates off", "social login", "updates on", "HideSpinnerSignal"}},
        {"no token",
         [](PromotionActionsConnectTest& t) {
             t.social->token.reset();
             t.pressBox(1);
             t.social->succeed();
         },
         {"ShowSpinnerSignal", "updates off", "social login", "updates on", "HideSpinnerSignal"}},
        {"no user id",
         [](PromotionActionsConnectTest& t) {
             t.social->userId.reset();
             t.pressBox(1);
             t.social->succeed();
         },
         {"ShowSpinnerSignal", "updates off", "social login", "updates on", "HideSpinnerSignal"}},
        {"server login refused",
         [](PromotionActionsConnectTest& t) {
             t.pressBox(1);
             t.social->succeed();
             t.login->answer.fail();
         },
         {"ShowSpinnerSignal", "updates off", "social login", "server login tok-1 fb-9", "updates on",
          "HideSpinnerSignal"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Earlier rows clear these two, so both are put back before each row; otherwise the later
        // rows would stop at the missing token and not reach their own case.
        social->token = "tok-1";
        social->userId = "fb-9";
        seat(GameReference::SLOTS_SPEC, 7);
        bank->startSlotsBankUpdate();
        auto holder = popup("facebook_connect");
        actions->press();
        // Drops the offer's own step, which is the same in each row.
        take();
        row.fail(*this);
        EXPECT_EQ(take(), row.steps);
        EXPECT_FALSE(queue->paused());
        EXPECT_FALSE(holder->acting());
        EXPECT_TRUE(holder->open);
        EXPECT_TRUE(bank->isPolling()) << "the machine's poll runs again";
        // A second press shows that the ended flow left nothing behind that blocks a new one.
        // Declining it below frees the queue again for the next row.
        actions->press();
        EXPECT_EQ(boxes.back()->title, "NOTICE!") << "the action button works again";
        pressBox(2);
        take();
    }
}

TEST_F(PromotionActionsConnectTest, a_failure_over_a_table_does_not_start_the_slot_machines_poll) {
    // The poll was never started here, so a running one after the failure could only come from the
    // flow itself. It is put back for a recorded slot machine and not for other games.
    seat(GameReference::TABLE_SPEC, 31);
    popup("facebook_connect");
    actions->press();
    pressBox(1);
    social->fail();
    EXPECT_FALSE(bank->isPolling());
}

TEST_F(PromotionActionsConnectTest, the_card_sits_nowhere_closes_nothing_and_resumes_the_queue_after_ok) {
    seat(GameReference::SLOTS_SPEC, 7);
    bank->startSlotsBankUpdate();
    auto holder = card("facebook_connect");
    actions->select();
    loginThrough();
    // The same seat that makes a popup send "slots sit 7" leaves no such step here: the closing
    // box follows the server login directly.
    EXPECT_EQ(take(), (Steps{"box NOTICE! / CONNECT TO FACEBOOK TO COLLECT FREE BONUS CHIPS AND SEND GIFTS!",
                             "ShowSpinnerSignal", "updates off", "social login", "server login tok-1 fb-9",
                             "box GREAT JOB! / YOU HAVE CONNECTED TO FACEBOOK!", "updates on", "HideSpinnerSignal",
                             "RefreshFacebookConnectSignal"}));
    EXPECT_TRUE(bank->isPolling()) << "the card records no game and leaves its poll alone";
    pressBox(1);
    advance(*holder, 0.5);
    EXPECT_EQ(take(), (Steps{"CheckChallengeProgressSignal"}));
    EXPECT_EQ(holder->closes, 0);
    EXPECT_FALSE(queue->paused());
}

TEST_F(PromotionActionsConnectTest, a_queue_already_paused_by_another_stays_paused) {
    // The flow ends only a pause it made itself. Were it to clear the flag regardless, declining
    // the offer would let pop-ups through while the other owner still holds them back.
    queue->setPaused(true);
    popup("facebook_connect");
    actions->press();
    pressBox(2);
    EXPECT_TRUE(queue->paused());
}

TEST_F(PromotionActionsConnectTest, a_holder_disposed_during_the_login_ends_the_flow_and_hears_no_answer) {
    popup("facebook_connect");
    actions->press();
    pressBox(1);
    take();
    // Disposing has to undo what the flow switched on, as no answer will do it any more: the
    // spinner goes, updates come back and the queue runs.
    actions->dispose();
    EXPECT_EQ(take(), (Steps{"HideSpinnerSignal", "updates on"}));
    EXPECT_FALSE(queue->paused());
    // The social fake still holds its callback, so this is a real late answer reaching the
    // disposed actions.
    social->succeed();
    EXPECT_TRUE(take().empty()) << "no server login for a holder that is gone";
}

TEST_F(PromotionActionsConnectTest, a_holder_disposed_during_the_resit_shows_no_box_when_the_seat_answers) {
    seat(GameReference::SLOTS_SPEC, 7);
    popup("facebook_connect");
    actions->press();
    loginThrough();
    take();
    // Both logins are through and only the seat is outstanding. The late seat answer must add
    // neither the closing box nor the refresh signal, so the offer remains the last box.
    actions->dispose();
    slots->answer.succeed();
    EXPECT_EQ(take(), (Steps{"HideSpinnerSignal", "updates on"}));
    EXPECT_EQ(boxes.back()->title, "NOTICE!");
}

TEST_F(PromotionActionsConnectTest, a_holder_disposed_between_ok_and_the_resume_still_checks_the_challenges_once) {
    auto holder = popup("facebook_connect");
    actions->press();
    loginThrough();
    pressBox(1);
    take();
    // Destroys the actions instead of calling dispose. The pending resume is carried out on the
    // spot rather than dropped, or the queue would stay paused for good.
    actions.reset();
    EXPECT_EQ(take(), (Steps{"CheckChallengeProgressSignal"}));
    EXPECT_FALSE(queue->paused());
    // Moves the clock well past the half second: the timer must not fire a second time after the
    // early resume.
    advance(*holder, 1);
    EXPECT_TRUE(take().empty());
}

}  // namespace
}  // namespace lumi
