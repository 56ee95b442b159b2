/*
 * Drives MobileFacebookService against a scripted Facebook SDK and checks what its callers, the
 * token storage and the player record see. A test scripts the SDK's answers first, then calls
 * init, login or logout, and then steps frames so that the answers can arrive. Callbacks and
 * signals are written in order to the shared list heard, so comparing it with an exact list also
 * shows that nothing ran twice or out of turn. Tests that need other collaborators build a new
 * service and put it in the fixture's facebook pointer.
 */
#include "social/service/MobileFacebookService.h"

#include <gtest/gtest.h>

#include "core/error/ErrorReporting.h"
#include "src/social/support/FacebookServiceBed.h"

namespace lumi {
namespace {

using lumi::testing::FacebookServiceTest;
using lumi::testing::parse;
using Texts = std::vector<std::string>;

// Must equal the name the service itself stores the token under, since the tests look straight
// into the fake storage with it. With another value the checks would look at an entry the service
// never touches.
constexpr const char* TOKEN_KEY = "by_vmfhcy_pvsza_6667";

class MobileFacebookServiceTest : public FacebookServiceTest {};

TEST_F(MobileFacebookServiceTest, starts_with_no_result_and_no_error_retries) {
    EXPECT_EQ(facebook->maxErrorRetries(), 0);
    // The code is 0 until a read login or init has an outcome, and logout brings it back to 0. A
    // failed init, a failed user read and a refused login all leave 2.
    EXPECT_EQ(facebook->loginResult(), 0);
    EXPECT_FALSE(facebook->isLoggedIn());
    EXPECT_FALSE(facebook->user());
    EXPECT_FALSE(facebook->accessToken());
    EXPECT_FALSE(facebook->signedRequest());
    EXPECT_FALSE(facebook->permissions());
    EXPECT_FALSE(facebook->hasPermission("email")) << "no permission before the first read";
}

TEST_F(MobileFacebookServiceTest, init_without_a_token_reads_the_deferred_link_then_fails_once) {
    struct Case {
        const char* what;
        Value link;
        bool deepLinkService;
        Texts links;
    };
    const Case cases[] = {
        {"a link with a target", parse(R"({"targetUri":"x"})"), true, {"x"}},
        {"no link", Value(), true, {}},
        {"a link without a target", parse(R"({"other":"y"})"), true, {}},
        {"a link and no deep-link service", parse(R"({"targetUri":"x"})"), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        deepLinks->links.clear();
        // Plants a token from an earlier run, so that the check for a missing key at the end of
        // the row proves a removal and not just that nothing was written.
        storage->texts[TOKEN_KEY] = "old";
        auto collab = collaborators();
        // Without the deep-link service the target has nowhere to go: the fourth row has the same
        // link as the first but expects no entry in links, and init still ends in its one failure.
        if (!c.deepLinkService) collab.deepLinks = nullptr;
        facebook = std::make_shared<MobileFacebookService>(bed.dependencies(), collab);
        sdk->scriptInitialize();
        sdk->scriptDeferredAppLink(c.link);
        facebook->init(success(), failure());
        // More frames than the answers need, so that a second failure callback would also show up
        // in heard.
        frames(4);
        EXPECT_EQ(heard, (Texts{"failure"}));
        EXPECT_EQ(deepLinks->links, c.links);
        EXPECT_EQ(facebook->loginResult(), 2);
        EXPECT_FALSE(facebook->user());
        EXPECT_FALSE(facebook->accessToken());
        EXPECT_FALSE(storage->hasKey(TOKEN_KEY));
    }
    EXPECT_EQ(sdk->calls().last(FakeFacebookSdk::INITIALIZE)->args, (Texts{"4711"}));
    // The SDK fake is shared by the rows, so its first two recorded calls belong to the first row.
    // They show that the deferred link is asked for after the SDK is initialised.
    const Texts order{sdk->calls().names().at(0), sdk->calls().names().at(1)};
    EXPECT_EQ(order, (Texts{"initialize", "fetchDeferredAppLink"}));
}

TEST_F(MobileFacebookServiceTest, a_token_at_start_is_kept_and_stored_then_the_user_is_read_as_facebook) {
    sdk->setAccessToken(FacebookAccessToken{"EAAB-start"});
    sdk->scriptInitialize();
    sdk->scriptDeferredAppLink(Value());
    sdk->scriptGraph("/me", me());
    // The permission answer is held back for good, yet success is expected below: init must not
    // wait for the permissions.
    sdk->scriptGraph("/me/permissions", Value(), lumi::Timing::neverAnswers());
    facebook->init(success(), failure());
    frames(6);
    EXPECT_EQ(heard, (Texts{"success"}));
    EXPECT_EQ(facebook->accessToken(), "EAAB-start");
    EXPECT_EQ(storage->texts[TOKEN_KEY], "EAAB-start");
    // An exact list with a single entry: the token is written once and nothing is cleared on the
    // way.
    EXPECT_EQ(storage->log, (Texts{std::string("set ") + TOKEN_KEY}));
    EXPECT_TRUE(facebook->isLoggedIn());
    EXPECT_EQ(bed.login->sn(), "facebook");
    ASSERT_GE(graph().size(), 1u);
    EXPECT_EQ(graph()[0], R"(GET /me {"fields":"id,name,first_name,installed,email,picture"})");
}

TEST_F(MobileFacebookServiceTest, user_data_is_copied_to_the_player_and_success_runs_before_the_permission_answer) {
    sdk->scriptLogin(FakeFacebookSdk::LOGIN_READ, {true, false, ""}, FacebookAccessToken{"tok"});
    sdk->scriptGraph("/me", me());
    sdk->scriptGraph("/me/permissions", parse(R"({"data":[{"permission":"email","status":"granted"}]})"),
                     lumi::Timing::after(5));
    facebook->login(success(), failure());
    // Three frames are enough for the login and /me answers, while the permission answer, delayed
    // by 5, is still out. The six further frames below let it arrive, and only then does the
    // player get its permissions.
    frames(3);
    EXPECT_EQ(heard, (Texts{"read login true", "success"}));
    EXPECT_EQ(graph().back(), "GET /me/permissions null");
    EXPECT_FALSE(player->permissions());
    EXPECT_EQ(player->name(), "Ada Lovelace");
    EXPECT_EQ(player->firstName(), "Ada");
    EXPECT_EQ(player->imageUrl(), "https://pics.test/ada.png");
    EXPECT_EQ(player->facebookId(), "10150");
    EXPECT_EQ(facebook->userId(), "10150");
    EXPECT_EQ(facebook->user()->data["email"].asString(), "ada@example.test");
    frames(6);
    EXPECT_EQ(player->permissions(), (Texts{"email"}));

    // A user without a picture leaves the address empty.
    loginWith("tok", parse(R"({"id":"7","name":"Bo","first_name":"Bo"})"));
    // Ada's picture address from the first login must not survive on the player when the next user
    // has none.
    EXPECT_EQ(player->imageUrl(), "");
    EXPECT_EQ(player->facebookId(), "7");
}

TEST_F(MobileFacebookServiceTest, a_failed_user_read_logs_the_sdk_out_and_makes_a_guest_keeping_the_token) {
    const std::pair<const char*, Value> answers[] = {
        {"null", Value::null()},
        {"an error member", parse(R"({"error":{"message":"expired"}})")},
        {"an error in the body", parse(R"({"body":{"error":{"message":"expired"}}})")},
    };
    for (const auto& [what, answer] : answers) {
        SCOPED_TRACE(what);
        heard.clear();
        // The SDK fake counts over all rows, so each row compares with the count before its own
        // login.
        const std::size_t logouts = sdk->calls().count(FakeFacebookSdk::LOGOUT);
        loginWith("tok-kept", answer, false);
        EXPECT_EQ(heard, (Texts{"read login true", "failure"}));
        EXPECT_EQ(sdk->calls().count(FakeFacebookSdk::LOGOUT), logouts + 1);
        EXPECT_EQ(facebook->loginResult(), 2);
        EXPECT_EQ(bed.login->sn(), "guest");
        // A failed read drops the user but not the token: it stays both in memory and in storage,
        // unlike after logout, which removes both.
        EXPECT_EQ(facebook->accessToken(), "tok-kept");
        EXPECT_EQ(storage->texts[TOKEN_KEY], "tok-kept");
        EXPECT_FALSE(facebook->user());
    }
}

TEST_F(MobileFacebookServiceTest, a_login_asks_for_email_then_friends_and_a_refusal_keeps_the_earlier_login) {
    loginWith("first");
    EXPECT_EQ(sdk->calls().last(FakeFacebookSdk::LOGIN_READ)->args, (Texts{R"(["email","user_friends"])"}));
    struct Case {
        const char* what;
        FacebookResult result;
        Texts heard;
    };
    // The three result fields are read as granted, cancelled and error text. Cancelling and an
    // ordinary error look alike to the caller; the text APPLICATION_TURNED_OFF alone adds a
    // signal, raised between the login signal and the failure callback.
    const Case cases[] = {
        {"cancelled", {false, true, ""}, {"read login false", "failure"}},
        {"failed", {false, false, "UNAVAILABLE"}, {"read login false", "failure"}},
        {"the application turned off",
         {false, false, "APPLICATION_TURNED_OFF"},
         {"read login false", "FacebookAppPermissionErrorSignal -", "failure"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        sdk->scriptLogin(FakeFacebookSdk::LOGIN_READ, c.result);
        facebook->login(success(), failure());
        frames(2);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(facebook->loginResult(), 2);
        // The login state and the remembered identity part ways here: the service no longer counts
        // as logged in, but the token and user id of the first login are still readable.
        EXPECT_FALSE(facebook->isLoggedIn());
        EXPECT_EQ(facebook->accessToken(), "first");
        EXPECT_EQ(facebook->userId(), "10150");
    }
}

TEST_F(MobileFacebookServiceTest, a_publish_permission_login_reports_its_outcome_on_its_signal) {
    // Two answers scripted for the same call are used up in order, so the first login is granted
    // and the second cancelled.
    sdk->scriptLogin(FakeFacebookSdk::LOGIN_PUBLISH, {true, false, ""});
    sdk->scriptLogin(FakeFacebookSdk::LOGIN_PUBLISH, {false, true, ""});
    facebook->loginWithPublishPermissions({"publish_actions"});
    facebook->loginWithPublishPermissions({"publish_actions"});
    frames(2);
    EXPECT_EQ(heard, (Texts{"publish login true", "publish login false"}));
    EXPECT_EQ(sdk->calls().last(FakeFacebookSdk::LOGIN_PUBLISH)->args, (Texts{R"(["publish_actions"])"}));
    EXPECT_EQ(facebook->loginResult(), 0) << "the read login's state is not touched";
}

TEST_F(MobileFacebookServiceTest, logout_forgets_user_and_token_and_removes_the_stored_token) {
    loginWith("tok");
    ASSERT_TRUE(facebook->isLoggedIn());
    facebook->logout();
    EXPECT_EQ(sdk->calls().count(FakeFacebookSdk::LOGOUT), 1u);
    EXPECT_EQ(facebook->loginResult(), 0);
    EXPECT_FALSE(facebook->isLoggedIn());
    EXPECT_FALSE(facebook->user());
    EXPECT_FALSE(facebook->accessToken());
    EXPECT_FALSE(storage->hasKey(TOKEN_KEY));
    EXPECT_EQ(storage->log.back(), "clear facebook");
}

TEST_F(MobileFacebookServiceTest, without_an_sdk_init_and_login_fail_on_the_next_frame) {
    auto collab = collaborators();
    collab.sdk = nullptr;
    facebook = std::make_shared<MobileFacebookService>(bed.dependencies(), collab);
    facebook->init(success(), failure());
    facebook->login(success(), failure());
    // The failures must not run inside init or login, so a caller can finish its own set-up before
    // its callback is run by the delayed calls.
    EXPECT_TRUE(heard.empty());
    bed.runDelayedCalls();
    EXPECT_EQ(heard, (Texts{"failure", "failure"}));
    facebook->loginWithPublishPermissions({"publish_actions"});
    // Unlike init and login, the publish login reports inside the call itself; no delayed calls
    // are run between the two checks.
    EXPECT_EQ(heard, (Texts{"failure", "failure", "publish login false"}));
    facebook->loadAppRequests();
    facebook->deleteRequest("1_2");
    facebook->publishFeed(parse(R"({"link":"l"})"));
    // Still three entries: without an SDK the request and feed calls return quietly and report
    // nothing.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(MobileFacebookServiceTest, an_answer_after_the_service_is_gone_runs_nothing) {
    sdk->scriptLogin(FakeFacebookSdk::LOGIN_READ, {true, false, ""}, FacebookAccessToken{"tok"});
    facebook->login(success(), failure());
    // Drops the service while the login answer is on its way. The answer must then find no service
    // to work on, so neither the login signal nor a callback may appear in heard.
    facebook.reset();
    frames(3);
    EXPECT_TRUE(heard.empty());
}

// The token is kept encrypted and handed to the game server's login, and nowhere else.
TEST_F(MobileFacebookServiceTest, the_token_reaches_no_log_trace_or_report) {
    const std::string token = "EAAB-secret-token-0xC0FFEE";
    loginWith(token);
    // The relogin, and a start that finds the SDK's token.
    loginWith(token);
    sdk->scriptInitialize();
    sdk->scriptDeferredAppLink(Value());
    // A null user makes this start fail, so the failure path is searched for the token as well as
    // the successful one.
    sdk->scriptGraph("/me", Value::null());
    facebook->init(success(), failure());
    frames(6);
    facebook->logout();
    // Proves that both logins and the failed start really ran. Otherwise the search below could
    // pass simply because little had been written.
    ASSERT_EQ(heard, (Texts{"read login true", "success", "read login true", "success", "failure"}));

    std::vector<std::string> captured = bed.log->lines;
    for (const std::string& line : bed.trace.lines()) captured.push_back(line);
    for (const std::string& line : bed.mapperTrace.lines) captured.push_back(line);
    for (const auto& report : bed.errors->reports) {
        captured.push_back(report.name + " " + report.message + " " + report.stackTrace + " " +
                           json::write(report.details));
    }
    for (const std::string& line : heard) captured.push_back(line);
    for (const std::string& line : captured) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

}  // namespace
}  // namespace lumi
