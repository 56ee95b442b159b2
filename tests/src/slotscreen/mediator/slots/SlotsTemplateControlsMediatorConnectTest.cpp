// The slot control bar's controller after a guest connects from the bar: the re-login and the
// re-seat at the same machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/slotscreen/support/ControlBarMediatorBed.h"

namespace lumi::testing {
namespace {

// Takes a test to the point where the guest has accepted the notice. The login answers arrive
// inside connect(), so a test has to set them before the call.
class SlotsTemplateControlsMediatorConnectTest : public ControlBarMediatorBed {
protected:
    // The guest presses the connect button and the first button of the notice.
    void connect() {
        openMediatedBar();
        // Polling has to be running beforehand, or a later check could not tell a resumed poll
        // from one that was never paused.
        bank->startSlotsBankUpdate();
        press("FacebookConnectButton");
        ASSERT_EQ(boxes.size(), 1u);
        // Drops what opening the bar and showing the notice logged, so that the tests compare only
        // what follows the accepted notice.
        log.clear();
        boxes[0]->callbackAction1.asHost<FunctionValue>()->call({});
    }
};

TEST_F(SlotsTemplateControlsMediatorConnectTest, a_connect_logs_in_again_and_sits_again_and_says_so_whatever_the_sit_answers) {
    for (bool sitSucceeds : {true, false}) {
        SCOPED_TRACE(sitSucceeds ? "sit answers" : "sit fails");
        facebook->loginSucceeds = true;
        facebook->loginGivesToken = true;
        bool groupShownAtBox = true, pollingAtBox = true;
        // Sampled while the box is being sent, because the poll is running again by the time the
        // test could look. Both flags start as true, so the checks also fail if no box is sent at
        // all.
        connections.push_back(messageBox->add([&](const ValueList&) {
            groupShownAtBox = barView->facebookButtonGroup()->visible();
            pollingAtBox = bank->isPolling();
        }));
        connect();
        EXPECT_EQ(log, (Log{"ShowSpinnerSignal", "disablePlayerUpdate on", "facebook login",
                            "loginWithFacebookAccessToken tok fb1", "sit 7 still"}));
        // The player stops being a guest before the sit answers, which is what lets the refresh at
        // that point hide the connect offer.
        login->setSn("facebook");
        log.clear();
        ASSERT_TRUE(slots->sitSuccess && slots->sitFailure);
        (sitSucceeds ? slots->sitSuccess : slots->sitFailure)({});
        EXPECT_EQ(log, (Log{"box GREAT JOB!", "disablePlayerUpdate off", "HideSpinnerSignal"}));
        EXPECT_FALSE(groupShownAtBox) << "the offer refreshed before the box";
        EXPECT_FALSE(pollingAtBox);
        EXPECT_TRUE(bank->isPolling()) << "the poll runs again";
        const MessageBoxData& box = *boxes.back();
        EXPECT_EQ(box.message, "YOU HAVE CONNECTED TO FACEBOOK!");
        EXPECT_EQ(box.messageBoxType, "SCROLL_TEXT");
        EXPECT_EQ(box.button1Text, "OK");
        // The counter is attached before the box's button is pressed, since the press dispatches
        // the signal at once.
        int* ftue = count(barView->checkFtueSignal());
        log.clear();
        box.callbackAction1.asHost<FunctionValue>()->call({});
        EXPECT_EQ(log, (Log{"CheckChallengeProgressSignal"}));
        EXPECT_EQ(*ftue, 1);
        closeBar();
        // The box listener refers to flags local to this pass, so it is dropped before they go out
        // of scope. The lines around it bring back a guest without a token for the second pass.
        connections.clear();
        boxes.clear();
        login->setSn(std::string(LoginModel::SN_GUEST));
        facebook->token.reset();
        facebook->userIdText.reset();
    }
}

TEST_F(SlotsTemplateControlsMediatorConnectTest, a_failed_or_empty_login_ends_without_a_box_with_the_poll_running) {
    struct Row {
        const char* name;
        bool facebookSucceeds, token, serverSucceeds;
        Log after;
    };
    // How each row ends. A failed network login, or one without token and user, never reaches the
    // server login; a failed server login is logged but no sit follows. The same two closing steps
    // undo the spinner and the update stop.
    const Log ended{"disablePlayerUpdate off", "HideSpinnerSignal"};
    for (const Row& row : std::vector<Row>{{"network login fails", false, true, true, ended},
                                           {"no token or user", true, false, true, ended},
                                           {"server login fails", true, true, false,
                                            {"loginWithFacebookAccessToken tok fb1", ended[0], ended[1]}}}) {
        SCOPED_TRACE(row.name);
        facebook->loginSucceeds = row.facebookSucceeds;
        facebook->loginGivesToken = row.token;
        loginService->succeeds = row.serverSucceeds;
        connect();
        Log expected{"ShowSpinnerSignal", "disablePlayerUpdate on", "facebook login"};
        expected.insert(expected.end(), row.after.begin(), row.after.end());
        EXPECT_EQ(log, expected);
        EXPECT_EQ(boxes.size(), 1u) << "only the notice";
        EXPECT_TRUE(bank->isPolling());
        closeBar();
        boxes.clear();
        facebook->token.reset();
        facebook->userIdText.reset();
    }
}

TEST_F(SlotsTemplateControlsMediatorConnectTest, a_sit_answer_after_the_bar_has_gone_still_resumes_updates_and_hides_the_spinner) {
    facebook->loginSucceeds = true;
    facebook->loginGivesToken = true;
    connect();
    closeBar();
    log.clear();
    // The spinner and the update stop were started before the login and outlast the bar. If this
    // callback did nothing once the bar had closed, both would stay on; only the box is skipped.
    slots->sitSuccess({});
    EXPECT_EQ(log, (Log{"disablePlayerUpdate off", "HideSpinnerSignal"}));
    EXPECT_EQ(boxes.size(), 1u) << "no box for a bar that is gone";
}

}  // namespace
}  // namespace lumi::testing
