/*
 * Checks how permission answers and login outcomes are turned into success or failure callbacks.
 * The reading of an answer is tested directly on parsed JSON, while the checks and logins run
 * through the Facebook service with scripted SDK answers that arrive as frames run. Login signals
 * and callbacks land in the same `heard` list, so its order shows which came first. Scripts must
 * be queued before the frames that use them, and several scripts for one path are used up in the
 * order they were added.
 */
#include "social/util/OpenGraphUtil.h"

#include <gtest/gtest.h>

#include "src/social/support/FacebookServiceBed.h"

namespace lumi::testing {
namespace {

using Texts = std::vector<std::string>;

// The utility over the real social service and the SDK's fake, logged in as a Facebook player.
class OpenGraphUtilTest : public FacebookServiceTest {
protected:
    // The base SetUp has to run first, because it creates the service and the two login signals
    // the utility is built with.
    void SetUp() override {
        FacebookServiceTest::SetUp();
        util = std::make_shared<OpenGraphUtil>(facebook, signals["publish login"], signals["read login"], stats);
    }
    // Logging in itself leaves a "success" in `heard`, so both logs are emptied and a test sees
    // only what follows. The SDK's call log is not emptied, which is why tests count Graph
    // requests from a starting size.
    void loggedIn() {
        loginWith("tok");
        heard.clear();
        stats->samples.clear();
    }

    std::shared_ptr<OpenGraphUtil> util;
};

// An empty `counted` means that no sample may appear at all, so each row checks the decision and
// the statistics together.
TEST_F(OpenGraphUtilTest, a_permission_answer_of_either_form_decides_and_counts_its_form) {
    struct Case {
        const char* answer;
        const char* permission;
        bool granted;
        const char* counted;
    };
    // The first entry naming the permission decides: declined followed by granted gives false, and
    // so does a status of 1 followed by granted. In the keyed form 1 and true grant, while 0 and
    // the text "yes" do not.
    const Case cases[] = {
        {R"([{"permission":"publish_actions","status":"granted"}])", "publish_actions", true, "array"},
        {R"([{"permission":"publish_actions","status":"declined"},{"permission":"publish_actions","status":"granted"}])",
         "publish_actions", false, "array"},
        {R"([{"permission":"user_friends","status":"granted"}])", "publish_actions", false, "array"},
        {R"({"data":[{"permission":"user_friends","status":"granted"}]})", "user_friends", true, "object"},
        {R"({"data":{"publish_actions":1}})", "publish_actions", true, "object"},
        {R"({"data":{"publish_actions":true}})", "publish_actions", true, "object"},
        {R"({"data":{"publish_actions":0}})", "publish_actions", false, "object"},
        {R"({"data":{"publish_actions":"yes"}})", "publish_actions", false, "object"},
        {R"({"data":{}})", "publish_actions", false, "object"},
        // Entries of another shape are passed over.
        {R"([{"status":"granted"},7,{"permission":"publish_actions","status":1},{"permission":"publish_actions","status":"granted"}])",
         "publish_actions", false, "array"},
        {R"([{"status":"granted"},{"permission":"user_friends","status":"granted"}])", "user_friends", true, "array"},
        // No list at all: nothing is counted.
        {"[]", "publish_actions", false, ""},
        {R"({"error":{"message":"x"}})", "publish_actions", false, ""},
        {R"({"data":null})", "publish_actions", false, ""},
        {"null", "publish_actions", false, ""},
        {"[null]", "publish_actions", false, ""},
    };
    for (const Case& c : cases) {
        // granted() adds to the same samples on each pass, so without this the second row would
        // see the first row's count as well.
        stats->samples.clear();
        EXPECT_EQ(util->granted(parse(c.answer), c.permission), c.granted) << c.answer;
        const Texts counted = *c.counted ? Texts{std::string("Service/fb_graph/response_type/") + c.counted} : Texts{};
        EXPECT_EQ(stats->samples, counted) << c.answer;
    }
}

TEST_F(OpenGraphUtilTest, the_checks_read_the_permissions_and_call_the_matching_callback_when_given) {
    loggedIn();
    // Four answers wait on the same path, one for each check below in the same order. The first
    // grants and calls success, the second is declined and calls failure. The last two go to
    // checks that lack the matching callback, so they leave nothing in `heard`.
    sdk->scriptGraph("/me/permissions", parse(R"({"data":{"publish_actions":1}})"));
    sdk->scriptGraph("/me/permissions", parse(R"([{"permission":"user_friends","status":"declined"}])"));
    sdk->scriptGraph("/me/permissions", parse(R"({"data":{"user_friends":1}})"));
    sdk->scriptGraph("/me/permissions", parse("[]"));
    // The login has already sent requests of its own; only those after this mark belong to the
    // checks.
    const std::size_t before = graph().size();
    util->checkPublishPermissions(success(), failure());
    util->checkInvitableFriendsPermission(success(), failure());
    util->checkInvitableFriendsPermission();  // neither callback given
    util->checkPublishPermissions(success());  // fails without a failure callback
    frames(3);
    EXPECT_EQ(heard, (Texts{"success", "failure"}));
    const Texts all = graph();
    const Texts sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    // Four requests for four checks: the permissions are read even when neither callback is given.
    EXPECT_EQ(sent, Texts(4, "GET /me/permissions null"));
}

// There is no login here, so the check sends no request, and the failure callback stays silent
// too.
TEST_F(OpenGraphUtilTest, off_the_social_network_a_check_goes_nowhere_and_calls_nothing) {
    util->checkPublishPermissions(success(), failure());
    frames(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(graph().empty());
}

// The login signal is heard before either callback. After a refusal, failure follows without a
// permission request. After a successful login with no success callback, as in the third row, no
// check is made and failure is not called either.
TEST_F(OpenGraphUtilTest, a_publish_login_checks_after_success_and_fails_after_a_refusal) {
    struct Case {
        bool loginSucceeds;
        const char* permissions;  // the check's answer, or none when no check may run
        bool withSuccess;
        Texts heard;
    };
    const Case cases[] = {
        {true, R"({"data":{"publish_actions":1}})", true, {"publish login true", "success"}},
        {true, R"({"data":{"publish_actions":0}})", true, {"publish login true", "failure"}},
        {true, nullptr, false, {"publish login true"}},
        {false, nullptr, true, {"publish login false", "failure"}},
    };
    for (const Case& c : cases) {
        // Gives each row its own signals, SDK fake and utility, so a script or listener left over
        // from the row before cannot affect it. The fixture's SetUp does not empty `heard`;
        // loggedIn() does.
        SetUp();
        loggedIn();
        sdk->scriptLogin(FakeFacebookSdk::LOGIN_PUBLISH, {c.loginSucceeds, !c.loginSucceeds, ""});
        if (c.permissions) sdk->scriptGraph("/me/permissions", parse(c.permissions));
        const std::size_t graphBefore = graph().size();
        // An empty Callback takes the place of one that was not given.
        util->loginForPublishPermissions(c.withSuccess ? success() : Callback{}, failure());
        frames(4);
        EXPECT_EQ(heard, c.heard) << c.loginSucceeds << " " << (c.permissions ? c.permissions : "-");
        EXPECT_EQ(graph().size() - graphBefore, c.permissions ? 1u : 0u);
        EXPECT_EQ(sdk->calls().last(FakeFacebookSdk::LOGIN_PUBLISH)->args, (Texts{R"(["publish_actions"])"}));
    }
}

TEST_F(OpenGraphUtilTest, the_listener_is_one_time_so_a_later_login_outcome_calls_nothing_more) {
    loggedIn();
    sdk->scriptLogin(FakeFacebookSdk::LOGIN_PUBLISH, {false, true, ""});
    sdk->scriptLogin(FakeFacebookSdk::LOGIN_PUBLISH, {false, true, ""});
    util->loginForPublishPermissions(success(), failure());
    frames(2);
    // This login bypasses the utility, so a second "failure" could only come from a listener the
    // first login had left on the signal. The signal itself is still heard twice.
    facebook->loginWithPublishPermissions({"publish_actions"});
    frames(2);
    EXPECT_EQ(heard, (Texts{"publish login false", "failure", "publish login false"}));
}

TEST_F(OpenGraphUtilTest, a_read_login_asks_for_friends_then_checks_them) {
    loggedIn();
    sdk->scriptLogin(FakeFacebookSdk::LOGIN_READ, {true, false, ""}, FacebookAccessToken{"tok"});
    // A successful read login makes the service read the player again, so "/me" needs an answer
    // here as well.
    sdk->scriptGraph("/me", me());
    // The check asks as soon as the login reports, ahead of the service's own permission read.
    sdk->scriptGraph("/me/permissions", parse(R"({"data":[{"permission":"user_friends","status":"granted"}]})"));
    sdk->scriptGraph("/me/permissions", parse(R"({"data":[]})"));
    util->loginForReadPermissions(success(), failure());
    frames(8);
    // front() and back() are undefined on an empty vector, so the test has to stop here if nothing
    // was heard.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "read login true");
    EXPECT_EQ(heard.back(), "success");
    EXPECT_EQ(sdk->calls().last(FakeFacebookSdk::LOGIN_READ)->args, (Texts{R"(["user_friends"])"}));

    // The second half repeats the login with a refusal: failure comes straight after the signal,
    // and no permission answer is scripted because no check follows.
    heard.clear();
    sdk->scriptLogin(FakeFacebookSdk::LOGIN_READ, {false, true, ""});
    util->loginForReadPermissions(success(), failure());
    frames(3);
    EXPECT_EQ(heard, (Texts{"read login false", "failure"}));
}

TEST_F(OpenGraphUtilTest, an_answer_after_the_utility_is_gone_calls_nothing) {
    loggedIn();
    sdk->scriptGraph("/me/permissions", parse(R"({"data":{"publish_actions":1}})"));
    util->checkPublishPermissions(success(), failure());
    // Drops the fixture's pointer while the request is still open. The answer arrives in the
    // frames below, and it must neither touch the destroyed utility nor reach the callbacks.
    util.reset();
    frames(3);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace lumi::testing
