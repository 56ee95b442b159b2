/*
 * Drives MobileFacebookService through init, login and logout and checks which of the two
 * callbacks runs, when it runs, and what the service holds by then. The SDK is an optional mapping
 * in the injector: the first test leaves it out, while the fixture maps a FakeFacebookSdk whose
 * answers are scripted before each run. A login passes through two scripted steps, the SDK's login
 * result with its token and then a request for "me", and success needs both. Answers arrive on
 * later frames, so a test has to advance the frames before it looks at the outcome.
 */
#include "core/service/MobileFacebookService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/schedule/ProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/inject/Injector.h"
#include "platform/native/NativeTestSupport.h"
#include "platform/native/facebook/FakeFacebookSdk.h"
#include "platform/time/FakeClock.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

using Heard = std::vector<std::string>;

TEST(MobileFacebookServiceTest, without_the_networks_sdk_init_and_login_fail_on_the_next_frame) {
    FakeClock clock;
    auto frames = std::make_shared<FrameClock>();
    auto in = Injector::create();
    // The service gets its frame delay from this ProcessManager, which runs on the frame clock;
    // without advancing that clock no callback would arrive.
    in->mapInstance(std::make_shared<ProcessManager>(frames, clock));
    auto facebook = in->instantiate<MobileFacebookService>();
    Heard heard;
    facebook->init([&] { heard.push_back("init ok"); }, [&] { heard.push_back("init failed"); });
    facebook->login([&] { heard.push_back("login ok"); }, [&] { heard.push_back("login failed"); });
    // Both calls have returned, yet neither callback has run: even a failure known at once is put
    // off to the next frame, so callers never get an answer while still inside the call.
    EXPECT_TRUE(heard.empty());
    frames->advanceTime(1.0 / 60);
    EXPECT_EQ(heard, (Heard{"init failed", "login failed"}));
    EXPECT_FALSE(facebook->accessToken());
    EXPECT_FALSE(facebook->user());
}

Value object(std::initializer_list<std::pair<const char*, Value>> members) {
    auto o = Object::make();
    for (const auto& [k, v] : members) o->set(k, v);
    return Value(o);
}

class MobileFacebookServiceSdkTest : public lumi::testing::NativeTest {
protected:
    void SetUp() override {
        // The SDK and the app id must be mapped before the service is instantiated, because the
        // injector fills its dependencies at that point.
        sdk = std::make_shared<FakeFacebookSdk>(wiring());
        in->mapInstance<IFacebookSdk>(sdk);
        in->mapValue("appId", Value("4711"));
        facebook = in->instantiate<MobileFacebookService>();
    }
    // Runs the login until it answers; what success saw of the service, or "failure".
    std::string login() {
        // The callbacks write to this local by reference, so they have to finish before the method
        // returns; the frames advanced below see to that. An empty text afterwards would mean that
        // neither callback ran.
        std::string heard;
        facebook->login(
            [&] { heard = "success " + facebook->accessToken().value_or("-") + " " + facebook->userId().value_or("-"); },
            [&] { heard = "failure"; });
        EXPECT_EQ(heard, "") << "never inside the call";
        frames(3);
        return heard;
    }

    std::shared_ptr<Injector> in = Injector::create();
    std::shared_ptr<FakeFacebookSdk> sdk;
    std::shared_ptr<MobileFacebookService> facebook;
};

TEST_F(MobileFacebookServiceSdkTest, a_login_reads_email_and_friends_and_holds_token_and_user_before_success) {
    sdk->scriptLogin(FakeFacebookSdk::LOGIN_READ, {true, false, ""}, FacebookAccessToken{"EAAB-token"});
    sdk->scriptGraph("me", object({{"id", Value("10150")}, {"first_name", Value("Ada")}}));
    EXPECT_EQ(login(), "success EAAB-token 10150");
    const NativeCall* asked = sdk->calls().last(FakeFacebookSdk::LOGIN_READ);
    ASSERT_TRUE(asked);
    // The permissions travel as one argument holding JSON array text, not as one argument for each
    // permission.
    EXPECT_EQ(asked->args, (std::vector<std::string>{R"(["email","user_friends"])"}));
    EXPECT_EQ(sdk->calls().count(FakeFacebookSdk::GRAPH_REQUEST), 1u);

    // Logout clears the token and the user at once, with no frame in between, and also passes the
    // logout on to the SDK.
    facebook->logout();
    EXPECT_FALSE(facebook->accessToken());
    EXPECT_FALSE(facebook->user());
    EXPECT_EQ(sdk->calls().count(FakeFacebookSdk::LOGOUT), 1u);
}

TEST_F(MobileFacebookServiceSdkTest, a_refusal_a_failure_or_user_data_with_an_error_runs_failure_and_holds_nothing) {
    struct Case {
        const char* what;
        FacebookResult result;
        bool token;
        Value userData;  // undefined: no user request expected
    };
    const Case cases[] = {
        {"cancelled by the player", {false, true, ""}, false, Value()},
        {"failed", {false, false, "UNAVAILABLE"}, false, Value()},
        {"success without a token", {true, false, ""}, false, Value()},
        {"user data null", {true, false, ""}, true, Value::null()},
        {"user data with an error", {true, false, ""}, true, object({{"error", object({{"message", Value("x")}})}})},
        {"user data whose body has an error", {true, false, ""}, true,
         object({{"body", object({{"error", Value("expired")}})}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The SDK and the service are shared by all cases, so a token left from an earlier case is
        // cleared before the next login is scripted.
        sdk->setAccessToken(std::nullopt);
        sdk->scriptLogin(FakeFacebookSdk::LOGIN_READ, c.result,
                         c.token ? std::optional<FacebookAccessToken>(FacebookAccessToken{"tok"}) : std::nullopt);
        // Null and undefined differ here: Value::null() is scripted as the answer to the user
        // request, while undefined means the login ends before that request.
        if (!c.userData.isUndefined()) sdk->scriptGraph("me", c.userData);
        EXPECT_EQ(login(), "failure");
        // In the last three cases the SDK did hand over the token "tok", but the user data was
        // unusable, so the service must not keep the token either.
        EXPECT_FALSE(facebook->accessToken());
        EXPECT_FALSE(facebook->user());
    }
}

TEST_F(MobileFacebookServiceSdkTest, init_succeeds_only_with_the_sdks_token_and_the_users_data) {
    Heard heard;
    auto run = [&] {
        facebook->init([&] { heard.push_back("ok " + facebook->userId().value_or("-")); },
                       [&] { heard.push_back("failed"); });
        frames(3);
    };
    // No token is set for the first run, so init reports failure although the SDK itself
    // initializes. The second run has the token "stored" and a user with id 77 and succeeds.
    sdk->scriptInitialize();
    run();
    sdk->setAccessToken(FacebookAccessToken{"stored"});
    sdk->scriptInitialize();
    sdk->scriptGraph("me", object({{"id", Value("77")}}));
    run();
    EXPECT_EQ(heard, (Heard{"failed", "ok 77"}));
    EXPECT_EQ(sdk->calls().last(FakeFacebookSdk::INITIALIZE)->args, (std::vector<std::string>{"4711"}));
    EXPECT_EQ(facebook->accessToken(), "stored");
}

TEST_F(MobileFacebookServiceSdkTest, an_answer_after_the_service_is_gone_runs_nothing) {
    sdk->scriptLogin(FakeFacebookSdk::LOGIN_READ, {true, false, ""}, FacebookAccessToken{"tok"});
    bool ran = false;
    facebook->login([&] { ran = true; }, [&] { ran = true; });
    // The service is dropped while its login is still pending. The SDK still delivers its answer
    // during the frames below, and that answer must reach neither callback.
    facebook.reset();
    frames(3);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace lumi
