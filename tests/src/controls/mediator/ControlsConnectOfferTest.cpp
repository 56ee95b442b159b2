/*
 * Follows the offer to connect to Facebook from the bar's button, through the message box, to the
 * network and server logins. The shared test bed records signals and service calls in a log, and
 * the tests compare that log in order. Each attempt turns player updates off and shows a spinner,
 * so each ending has to undo both, even when the answer comes after the bar is gone. The last test
 * checks that a removed bar no longer reacts to changes in the player or the device profile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "controls/mediator/ControlsMediator.h"
#include "core/util/DeviceProfileValue.h"
#include "src/controls/support/HudBed.h"

namespace lumi {
namespace {

using testing::HudBed;
using testing::Log;

// Needs the connect button pressed first, so that exactly one box is open. The log is cleared
// before the callback runs and then holds only what the answer causes. A failed ASSERT leaves this
// helper alone, not the calling test.
void pressYes(HudBed& t) {
    ASSERT_EQ(t.boxes.size(), 1u);
    t.log.clear();
    t.boxes[0]->callbackAction1.asHost<FunctionValue>()->call({});
}

TEST(ControlsConnectOfferTest, a_guest_sees_the_notice_worded_by_migration_and_a_signed_in_player_sees_nothing) {
    struct Row {
        std::string network;
        double migratedTo;
        // Empty: no box.
        std::string message, button1, button2;
    };
    // NaN marks a player who has not migrated; any real number, such as 42, selects the
    // welcome-back wording.
    const double none = std::nan("");
    for (const Row& row : std::vector<Row>{
             {"guest", none, "CONNECT TO FACEBOOK TO COLLECT FREE BONUS CHIPS", "YES", "NO"},
             {"guest", 42, "YOU HAVE ALREADY CONNECTED TO FACEBOOK, WELCOME BACK!", "OK", "CANCEL"},
             {"facebook", none, "", "", ""},
             {"vtg", 42, "", "", ""}}) {
        SCOPED_TRACE(row.network + " " + row.button1);
        HudBed t;
        // Network and migration are set before start, so the bar comes up with them already in
        // place.
        t.login->setSn(row.network);
        t.player->migratedTo = row.migratedTo;
        t.start();
        t.press("FacebookConnectButton");
        if (row.message.empty()) {
            EXPECT_TRUE(t.boxes.empty());
            continue;
        }
        ASSERT_EQ(t.boxes.size(), 1u);
        const MessageBoxData& box = *t.boxes[0];
        EXPECT_EQ(box.title, "NOTICE!");
        EXPECT_EQ(box.messageBoxType, "SCROLL_TEXT");
        EXPECT_EQ(box.message, row.message);
        EXPECT_EQ(box.button1Text, row.button1);
        EXPECT_EQ(box.button2Text, row.button2);
        EXPECT_FALSE(box.callbackAction2.asHost<FunctionValue>()) << "the second button only closes";
        EXPECT_TRUE(t.log.empty()) << "nothing happens before a button is pressed";
    }
}

TEST(ControlsConnectOfferTest, every_ending_of_a_connect_attempt_resumes_updates_and_hides_the_spinner) {
    struct Row {
        const char* name;
        bool facebookSucceeds, token, serverSucceeds;
        Log after;  // what follows the network login
    };
    const Log ended{"disablePlayerUpdate off", "HideSpinnerSignal"};
    // The flags are read in order, and a failure makes the later ones irrelevant: in the second
    // row the server would accept, but without a token it is never asked.
    for (const Row& row : std::vector<Row>{
             {"network login fails", false, false, true, ended},
             {"no token or user", true, false, true, ended},
             {"server login fails", true, true, false, {"loginWithFacebookAccessToken tok fb1", ended[0], ended[1]}},
             {"server login succeeds", true, true, true, {"loginWithFacebookAccessToken tok fb1", ended[0], ended[1]}}}) {
        SCOPED_TRACE(row.name);
        HudBed t;
        t.facebook->loginSucceeds = row.facebookSucceeds;
        t.facebook->loginGivesToken = row.token;
        t.loginService->succeeds = row.serverSucceeds;
        t.start();
        t.press("FacebookConnectButton");
        pressYes(t);
        // These three steps are common to all rows, and their order counts: spinner and paused
        // updates come before the login, as it may answer at once.
        Log expected{"ShowSpinnerSignal", "disablePlayerUpdate on", "facebook login"};
        expected.insert(expected.end(), row.after.begin(), row.after.end());
        EXPECT_EQ(t.log, expected);
        EXPECT_FALSE(t.consoleHas("tok")) << "the token never reaches the log";
    }
}

// A network login that answers when the test says.
class LaterFacebook : public IFacebookService {
public:
    void init(std::function<void()>, std::function<void()>) override {}
    // Keeps both callbacks without calling either; the test picks one later, first for success and
    // second for failure.
    void login(std::function<void()> success, std::function<void()> failure) override {
        answer = {std::move(success), std::move(failure)};
    }
    // With no token even after success, a late success ends without a server login, so both
    // outcomes leave the same two log entries.
    std::optional<std::string> accessToken() const override { return std::nullopt; }
    std::optional<FacebookUser> user() const override { return std::nullopt; }
    std::pair<std::function<void()>, std::function<void()>> answer;
};

TEST(ControlsConnectOfferTest, an_answer_after_the_bar_is_gone_still_resumes_updates_and_hides_the_spinner) {
    for (bool succeeds : {false, true}) {
        HudBed t;
        auto later = std::make_shared<LaterFacebook>();
        // Replaces the bed's own service, and has to happen before start so that the bar is given
        // this one.
        t.in->mapInstance<IFacebookService>(later);
        t.start();
        t.press("FacebookConnectButton");
        pressYes(t);
        // Empties the layer and lets go of the bed's own reference to the view; after two frames
        // no mediator may be left, which the ASSERT confirms before the answer is given.
        t.layers->layerRemoveChildren("hud", 0, -1, Dispose::Yes);
        t.view.reset();
        t.step(2);
        ASSERT_FALSE(t.mediators->size());
        t.log.clear();
        (succeeds ? later->answer.first : later->answer.second)();
        EXPECT_EQ(t.log, (Log{"disablePlayerUpdate off", "HideSpinnerSignal"}));
    }
}

TEST(ControlsConnectOfferTest, the_bar_listens_only_while_it_is_on_the_stage) {
    HudBed t;
    t.player->setXp(150);
    t.start();
    // The odometers are held by the test, so they can still be read once the bar has been
    // disposed.
    auto chips = t.odometer("PlayerChips");
    auto level = t.odometer("Level");
    t.layers->layerRemoveChildren("hud", 0, -1, Dispose::Yes);
    t.step(2);
    t.player->setChips(5);
    t.player->setXp(800);
    t.named["RefreshFacebookConnectSignal"]->dispatch();
    const auto formatter = chips->formatter();
    t.deviceProfileChanged->dispatch(ValueList{Value(std::shared_ptr<HostObject>(
        std::make_shared<DeviceProfileValue>(&DeviceProfile::DEVICE_PROFILE_TABLET)))});
    EXPECT_EQ(chips->formatter(), formatter);
    EXPECT_DOUBLE_EQ(chips->value(), 1234567);
    EXPECT_DOUBLE_EQ(level->value(), 2);
    // The single entry is the dispatch made above; a bar still listening could have added its own
    // reaction after it.
    EXPECT_EQ(t.log, (Log{"RefreshFacebookConnectSignal"}));
}

}  // namespace
}  // namespace lumi
