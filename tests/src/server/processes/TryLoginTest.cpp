/*
 * Drives the login step through its fallbacks and reads the path it took from the order of the
 * bed's log. The step starts on a frame, waits 2 ms, stores the attribution and starts the social
 * login; then it logs in with a social token or as a guest. Success places DoLogin on "hidden",
 * while failure places ShowLoginView on "game". The step keeps static state in
 * SlotsSceneGameContext, so it has to be reset around each test and each table row.
 */
#include "server/processes/TryLogin.h"

#include <gtest/gtest.h>

#include "core/context/SlotsSceneGameContext.h"
#include "server/processes/DoLogin.h"
#include "server/processes/ShowLoginView.h"
#include "src/server/support/SessionFlowBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

class TryLoginTest : public ::testing::Test {
protected:
    // This state is static and outlives the fixture. It is cleared before the test as well as
    // after, so that a test elsewhere that left it set cannot change the result.
    void SetUp() override { SlotsSceneGameContext::resetClassState(); }
    void TearDown() override { SlotsSceneGameContext::resetClassState(); }

    std::shared_ptr<TryLogin> place() {
        auto step = bed.in->instantiate<TryLogin>();
        bed.layers->layerAddChild("hidden", step);
        return step;
    }
    // Ready, then the 2 ms attribution wait.
    void run() {
        // The frame has to come first: it starts the step, and only then does the 2 ms wait begin
        // to count.
        bed.frame();
        bed.advance(2);  // the attribution delay, in ms
    }
    template <typename T>
    bool placed(const char* layer) {
        // Looks at the direct children only, and matches subclasses of T too because it goes by
        // dynamic cast.
        auto l = bed.layer(layer);
        for (int i = 0; i < l->numChildren(); ++i) {
            if (std::dynamic_pointer_cast<T>(l->getChildAt(i))) return true;
        }
        return false;
    }

    SessionFlowBed bed;
};

}  // namespace

TEST_F(TryLoginTest, it_marks_the_game_initialised_and_waits_2_ms_before_the_attribution) {
    place();
    EXPECT_FALSE(SlotsSceneGameContext::gameHasInitialized());
    bed.frame();
    EXPECT_TRUE(SlotsSceneGameContext::gameHasInitialized());
    EXPECT_EQ(bed.log, Log{"rating initialize"});
    // One millisecond is not enough, so the log must still hold its single entry; the second one
    // completes the wait.
    bed.advance(1);
    EXPECT_EQ(bed.log, Log{"rating initialize"});
    bed.advance(1);
    // The login carries on in the same advance and may log more, so only a minimum size is asked.
    // It also guards the two indexed reads below.
    ASSERT_GE(bed.log.size(), 3u);
    EXPECT_EQ(bed.log[1], "storeAttributionDetails");
    EXPECT_EQ(bed.log[2], "facebook init");
}

TEST(TryLoginPaths, the_first_failure_turns_to_the_guest_and_a_second_shows_the_login_screen) {
    // One row sets how each service answers, in the order the step meets them, and gives the log
    // expected from there on.
    struct Case {
        const char* name;
        bool facebookInit, holdsToken, facebookLogin, givesToken, serverLogin, creationToken, guest;
        Log after;  // what follows "facebook init"
        bool succeeds;
    };
    // The full guest path in two entries. Rows where no creation token is given expect guest[0]
    // alone, since the account is never requested without one.
    const Log guest{"requestCreationToken", "createGuestUserAccount create-1 Guest device-1"};
    const Case cases[] = {
        {"no social login: the guest", false, false, false, false, true, true, true, guest, true},
        {"a held social login logs in with its token", true, true, false, false, true, true, true,
         {"loginWithFacebookAccessToken tok fb1"}, true},
        {"a social login asked for", true, false, true, true, true, true, true,
         {"facebook login", "loginWithFacebookAccessToken tok fb1"}, true},
        {"a refused social login: the guest", true, false, false, false, true, true, true,
         {"facebook login", guest[0], guest[1]}, true},
        {"a social login without a token: the guest", true, false, true, false, true, true, true,
         {"facebook login", guest[0], guest[1]}, true},
        {"the server refuses the token: the guest", true, true, false, false, false, true, true,
         {"loginWithFacebookAccessToken tok fb1", guest[0], guest[1]}, true},
        {"no creation token: the login screen", false, false, false, false, true, false, true, {guest[0]}, false},
        {"the guest refused: the login screen", false, false, false, false, true, true, false, guest, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotsSceneGameContext::resetClassState();
        // A new bed for each row keeps the log, the layers and the service answers of one case out
        // of the next.
        SessionFlowBed bed;
        bed.facebook->initSucceeds = c.facebookInit;
        if (c.holdsToken) {
            bed.facebook->token = "tok";
            bed.facebook->userIdText = "fb1";
        }
        bed.facebook->loginSucceeds = c.facebookLogin;
        bed.facebook->loginGivesToken = c.givesToken;
        bed.loginService->succeeds = c.serverLogin;
        bed.accounts->tokenSucceeds = c.creationToken;
        bed.accounts->guestSucceeds = c.guest;
        auto login = bed.in->instantiate<TryLogin>();
        bed.layers->layerAddChild("hidden", login);
        bed.frame();
        bed.advance(2);  // the attribution delay, in ms

        Log expected{"rating initialize", "storeAttributionDetails", "facebook init"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(bed.log, expected);
        EXPECT_TRUE(login->isComplete());
        // Rows that end at the login screen must have tried the guest first; for the successful
        // rows this line demands nothing.
        EXPECT_TRUE(login->guestLoginAttempted() || c.succeeds);
        // The pointer argument carries only a type and is null at both calls. decltype takes the
        // class from it, so it is never dereferenced.
        const auto placed = [&](const char* layer, auto* type) {
            auto l = bed.layer(layer);
            for (int i = 0; i < l->numChildren(); ++i) {
                if (std::dynamic_pointer_cast<std::remove_pointer_t<decltype(type)>>(l->getChildAt(i))) return true;
            }
            return false;
        };
        // These two checks are opposites: a row ends with exactly one of the next step or the
        // login screen in place.
        EXPECT_EQ(placed("hidden", static_cast<DoLogin*>(nullptr)), c.succeeds);
        EXPECT_EQ(placed("game", static_cast<ShowLoginView*>(nullptr)), !c.succeeds);
        EXPECT_EQ(bed.progress->loadStep(), c.succeeds ? 1u : 0u);
        if (c.facebookInit) {
            EXPECT_EQ(bed.login->sn(), "facebook");
        }
    }
    SlotsSceneGameContext::resetClassState();
}

TEST_F(TryLoginTest, a_second_login_step_does_nothing_and_completes_with_the_live_one) {
    bed.players->disabled = true;
    auto first = place();
    auto second = place();
    // No frame has run yet, so the attempt is already marked by creating or placing the step, not
    // by starting it.
    EXPECT_TRUE(TryLogin::alreadyAttempting());
    run();
    // A single "facebook init" shows that only one of the two steps did the work, although both
    // complete.
    EXPECT_EQ(std::count(bed.log.begin(), bed.log.end(), "facebook init"), 1);
    EXPECT_TRUE(first->isComplete());
    EXPECT_TRUE(second->isComplete());
}
