/*
 * Drives social login and logout through a bed that joins the service to the player, login and
 * experiment models. A test queues an answer, makes the call and inspects the form that was sent,
 * then steps a frame to deliver the answer and checks the models and the recorded callbacks. The
 * request ids are static state of LoginService and not part of the bed, so they outlive a single
 * test unless they are reset.
 */
#include "server/service/LoginService.h"

#include <gtest/gtest.h>

#include "server/model/ExperimentModel.h"
#include "server/model/LoginModel.h"
#include "src/server/support/LoginServiceBed.h"
#include "src/server/support/SentForm.h"

namespace lumi {
namespace {

using testing::decodeForm;
using testing::formField;
using testing::formNames;
using testing::kDevice;

class LoginServiceTest : public ::testing::Test {
protected:
    // The request ids are static, so ids left by one test would turn up in the next test's form.
    ~LoginServiceTest() override { LoginService::setRequestIds(std::nullopt); }
    LoginService& service() { return *bed.loginService; }
    // Needs at least one request sent; with none, the index would be out of range.
    std::string last() const { return bed.sentBody(bed.sentCount() - 1); }

    testing::LoginServiceBed bed;
};

TEST_F(LoginServiceTest, the_social_login_sends_the_token_the_device_and_the_request_ids_once) {
    // Entries in this map are picked up when the form is built, so they have to be set before the
    // login call.
    bed.values["kxSrc"] = Value("push");
    LoginService::setRequestIds(std::string("r1,r2"));
    ASSERT_TRUE(LoginService::hasRequestIds());
    bed.answerNever();
    service().loginWithFacebookAccessToken("fb-token", "fb-77");
    EXPECT_EQ(bed.sentUrl(0), "http://game.test/user/login?vtg_source=android&subplatform=GOOGLE_PLAY")
        << "no capability text in this service's query";
    // The comparison covers the order of the fields too: the token and the device come first, then
    // the launch values, with the request ids last.
    EXPECT_EQ(formNames(last()), (std::vector<std::string>{"authToken", "facebookId", "vtgDevice", "kxSrc", "request_ids"}));
    EXPECT_EQ(formField(last(), "authToken"), std::optional<std::string>("fb-token"));
    EXPECT_EQ(formField(last(), "facebookId"), std::optional<std::string>("fb-77"));
    EXPECT_EQ(formField(last(), "vtgDevice"), std::optional<std::string>(kDevice));
    EXPECT_EQ(formField(last(), "request_ids"), std::optional<std::string>("r1,r2"));
    EXPECT_FALSE(LoginService::hasRequestIds()) << "forgotten once sent";

    bed.values["adid"] = Value("ad-1");
    service().loginWithFacebookAccessToken("fb-token", "fb-77");
    // kxSrc is sent again because its launch value is still in the map, while request_ids is gone
    // after being sent once.
    EXPECT_EQ(formNames(last()), (std::vector<std::string>{"authToken", "facebookId", "vtgDevice", "kxSrc", "adid"}));
}

TEST_F(LoginServiceTest, request_ids_count_only_when_set_and_not_blank) {
    // Unset, empty and whitespace-only ids all count as none. Only the last row holds something to
    // send.
    const std::vector<std::pair<std::optional<std::string>, bool>> rows{
        {std::nullopt, false}, {"", false}, {" \t ", false}, {"123", true}};
    for (const auto& [ids, expected] : rows) {
        LoginService::setRequestIds(ids);
        EXPECT_EQ(LoginService::hasRequestIds(), expected) << ids.value_or("(none)");
    }
}

TEST_F(LoginServiceTest, a_successful_social_login_signs_the_player_in_through_the_account_service) {
    // Given a value beforehand so that the check below can tell an untouched field from one the
    // login cleared.
    bed.login->setSn(std::string("facebook"));
    bed.answerLogin(R"({"status":"OK","contextId":"ctx-5","userId":"88","tags":["exp.b.v2"],"sessionStartTime":12345,
                        "player":{"firstName":"Di"}})");
    service().loginWithFacebookAccessToken("fb-token", "fb-77", bed.success("fb"), bed.failure("fb"));
    bed.frame();
    EXPECT_EQ(bed.events, std::vector<std::string>{"success fb"});
    EXPECT_TRUE(bed.vtg->isLoggedIn());
    EXPECT_TRUE(bed.vtg->hasLoggedInThisGameLoad());
    // The one userId in the answer has to reach two places, the player model here and the login
    // model below.
    EXPECT_EQ(bed.player->playerId(), std::optional<std::string>("88"));
    EXPECT_EQ(bed.player->firstName(), std::optional<std::string>("Di"));
    EXPECT_EQ(bed.login->userId, std::optional<std::string>("88"));
    EXPECT_EQ(bed.registry->contextId, "ctx-5");
    EXPECT_EQ(bed.models.experiments->tags(), std::vector<std::string>{"exp.b.v2"});
    // The session start time from the answer is handed on to the stats.
    EXPECT_EQ(bed.stats->startTime, 12345);
    EXPECT_EQ(bed.login->sn(), std::optional<std::string>("facebook")) << "left as it was";
    EXPECT_TRUE(bed.bytes->values.empty()) << "nothing is stored on the device";
    EXPECT_EQ(bed.sentCount(), 1u) << "no token request of its own";
}

TEST_F(LoginServiceTest, a_refused_social_login_only_fails) {
    bed.answerLogin(R"({"status":"FAIL","contextId":"ctx-6"})");
    service().loginWithFacebookAccessToken("fb-token", "fb-77", bed.success("fb"), bed.failure("fb"));
    bed.frame();
    EXPECT_EQ(bed.events, std::vector<std::string>{"failure fb"});
    EXPECT_FALSE(bed.vtg->isLoggedIn());
    EXPECT_FALSE(bed.login->userId);
    // The context id is taken over even from a refused answer, although nobody is signed in.
    EXPECT_EQ(bed.registry->contextId, "ctx-6");

    // JSON that is cut off after a key, so parsing it fails. The service has to turn that into the
    // failure callback and not let the error escape.
    bed.answerLogin("{\"status\":");
    service().loginWithFacebookAccessToken("fb-token", "fb-77", bed.success("fb"), bed.failure("fb"));
    bed.frame();
    EXPECT_EQ(bed.events.back(), "failure fb") << "an answer that cannot be read fails too";
    // The count spans both attempts, so the two failed logins together may produce just one error
    // report.
    EXPECT_EQ(bed.errors->reports.size(), 1u);
}

TEST_F(LoginServiceTest, logout_forgets_the_context_before_sending_and_its_answer_signs_the_player_out) {
    bed.registry->contextId = "ctx-1";
    bed.vtg->setIsLoggedIn(true);
    bed.answerLogin(R"({"status":"OK"})");
    service().logout(bed.success("logout"), bed.failure("logout"));
    // Checked before any frame runs, so the context is cleared by the call itself and not by the
    // answer.
    EXPECT_EQ(bed.registry->contextId, "");
    EXPECT_EQ(bed.sentUrl(0), "http://game.test/user/logout");
    // The player stays signed in while the logout is under way; the frame below delivers the
    // answer that changes this.
    EXPECT_TRUE(bed.vtg->isLoggedIn());
    bed.frame();
    EXPECT_FALSE(bed.vtg->isLoggedIn());
    EXPECT_EQ(bed.events, std::vector<std::string>{"success logout"});
}

TEST_F(LoginServiceTest, logins_by_name_or_by_account_id_alone_are_not_sent) {
    service().loginWithUserName("ann");
    service().loginWithVantId("4242");
    EXPECT_EQ(bed.sentCount(), 0u);
    // The calls leave a trace and send no request, so a caller gets no answer to wait for.
    EXPECT_TRUE(bed.traced.contains("loginWithUserName"));
    EXPECT_TRUE(bed.traced.contains("loginWithVantId"));
}

TEST_F(LoginServiceTest, it_never_queues_clears_its_halt_and_keeps_the_maintenance_status) {
    // The first login stays open. The second is sent at once beside it and does not wait in a
    // queue, so its 502 is what the next frame delivers.
    bed.answerNever();
    service().loginWithFacebookAccessToken("a", "b", bed.success("first"), bed.failure("first"));
    bed.answerStatus(502);
    service().loginWithFacebookAccessToken("a", "b", bed.success("second"), bed.failure("second"));
    bed.frame();
    // The stop event must come before the failure callback, and nothing from the first login may
    // appear.
    EXPECT_EQ(bed.events, (std::vector<std::string>{"StopProcessingActions", "failure second"}))
        << "the first one's callbacks never run";
    EXPECT_EQ(service().abortedStatusCode(), 502);
    EXPECT_TRUE(service().halt);
    bed.answerNever();
    service().loginWithFacebookAccessToken("a", "b");
    // The 502 had set the halt. Starting another login clears it, otherwise a player could not try
    // again after maintenance.
    EXPECT_FALSE(service().halt);
    // Three calls and three requests: none was queued or dropped.
    EXPECT_EQ(bed.sentCount(), 3u);
}

TEST_F(LoginServiceTest, the_login_flag_is_kept) {
    EXPECT_FALSE(service().loginRequired());
    service().setLoginRequired(true);
    EXPECT_TRUE(service().loginRequired());
}

}  // namespace
}  // namespace lumi
