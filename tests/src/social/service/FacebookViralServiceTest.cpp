/*
 * Tests the service that tells the game server about invitations, reward claims and feed posts,
 * along with the queue that sends its requests one at a time. A request goes out at once if the
 * queue is idle; otherwise it waits for the answer in front of it and a gap of 5 frames. Requests
 * that lead to a Facebook dialog hold the queue until a dialog signal or a time limit ends the
 * wait. The bed scripts the server's answers in sending order and records requests and events, so
 * an index into the requests is the order in which they were sent. Most tests use one service from
 * the fixture.
 */
#include "social/service/FacebookViralService.h"

#include <gtest/gtest.h>

#include "core/service/ViralServiceSelector.h"
#include "social/dataModel/spec/ViralFeedSpec.h"
#include "social/dataModel/spec/ViralRequestSpec.h"
#include "src/social/support/ViralServiceBed.h"

namespace lumi::testing {
namespace {

using Texts = std::vector<std::string>;

// Used as parts of a claim answer. The report test expects the answer back character for
// character, so changes in spacing or key order here would count.
const std::string kFail = R"({"reward":{"_type":"com.vantrelgames.common.RateAppPendingAward","created":1},"result":"FAIL","grants":{}})";
const std::string kSuccess =
    R"({"reward":{"_type":"com.vantrelgames.common.RateAppPendingAward","created":2},"result":"SUCCESS","grants":{}})";

class FacebookViralServiceTest : public ::testing::Test {
protected:
    // Runs frames until the number of requests sent grows; the frames it took.
    int framesUntilSent() {
        // Anything sent before the call is left out of the count. The search ends after 20 frames,
        // well past the usual 6, so -1 means that the queue is really waiting.
        const std::size_t before = bed.sentCount();
        for (int n = 1; n <= 20; ++n) {
            bed.frame();
            if (bed.sentCount() > before) return n;
        }
        return -1;
    }
    static std::shared_ptr<ViralRequestSpec> requestSpec(int32_t id) {
        auto spec = std::make_shared<ViralRequestSpec>();
        spec->setId(id);
        return spec;
    }

    // The order of the three members matters: they are initialised from top to bottom, and both
    // the service and the bed reference are taken from v.
    ViralServiceBed v;
    std::shared_ptr<FacebookViralService> social = v.makeSocial();
    ServiceTestBed& bed = v.bed;
};

TEST_F(FacebookViralServiceTest, claims_join_a_busy_queue_at_the_front_newest_first_and_others_at_the_back) {
    bed.answerJson(R"({"status":"OK"})");
    social->sentRequest(2, "sendFreeChips");  // in flight
    // The first request is still in flight, so these calls line up behind it. The queue grows from
    // the rejection to claim 1 and the rejection, then to claim 2, claim 1 and the rejection, and
    // the tracking read joins at the end.
    social->rejectPendingRewards({});
    social->acceptPendingReward(ViralServiceBed::rateApp(1));
    social->acceptPendingReward(ViralServiceBed::rateApp(2));
    social->getViralTrackingRecords();
    // Answers are matched by sending order, not by call order. The two claims go out first and
    // need lists; the rejection and the tracking read get the OK objects.
    for (int i = 0; i < 4; ++i) bed.answerJson(i < 2 ? "[]" : R"({"status":"OK"})");
    // Four requests at about 6 frames each need some 24 frames, so 40 are enough to empty the
    // queue.
    v.frames(40);
    ASSERT_EQ(v.paths(), (Texts{"common/sentRequest", "common/acceptReward", "common/acceptReward", "common/rejectReward",
                                "common/getViralTrackingRecords"}));
    EXPECT_NE(v.field(1, "pendindRewardClaims").find("\"created\":2"), std::string::npos) << "the later claim first";
    EXPECT_NE(v.field(2, "pendindRewardClaims").find("\"created\":1"), std::string::npos);
    // The call gave just a count and a type, so the spec id is sent as 0.
    EXPECT_EQ(v.field(0, "requestSpecId"), "0");
    EXPECT_EQ(v.field(0, "numSent"), "2");
}

TEST_F(FacebookViralServiceTest, the_queue_moves_on_5_frames_after_an_answer_but_waits_after_a_build_request) {
    bed.answerJson(R"({"status":"OK"})");
    social->rejectPendingRewards({});
    // The first rejection goes out at once and the second has to wait, which makes the gap
    // measurable.
    social->rejectPendingRewards({});
    bed.answerJson(R"({"status":"OK"})");
    EXPECT_EQ(framesUntilSent(), 6) << "the answer's frame, then 5 more";

    bed.answerJson(R"({"data":{"k":1}})");
    // Queued behind the second rejection, which is now in flight. The sending order is therefore
    // two rejections, the build request at index 2 and the last rejection at index 3.
    social->buildRequestData("1,2", "sendFreeChips", false);
    social->rejectPendingRewards({});
    bed.answerJson(R"({"status":"OK"})");
    EXPECT_EQ(framesUntilSent(), 6) << "behind the earlier rejection";
    EXPECT_EQ(v.path(2), "common/buildRequest");
    EXPECT_EQ(framesUntilSent(), -1) << "a dialog follows the build request";
    // Stands for the player closing the dialog. This signal releases the queue, which then still
    // keeps its normal gap.
    v.signals["fb_request_canceled"]->dispatch();
    EXPECT_EQ(framesUntilSent(), 6) << "5 frames after the next";
    EXPECT_EQ(v.path(3), "common/rejectReward");
}

// Success gets two arguments, the data and the recipient list. Recipients that are not a list
// become null, and so does missing data.
TEST_F(FacebookViralServiceTest, a_build_request_answer_reaches_success_or_failure) {
    struct Case {
        const char* answer;
        Texts events;
        const char* args;
    };
    // An error of null counts as no error, and Partial sendlist still counts as success with the
    // recipients that are left. Another error text, such as Too many, leads to the failure
    // callback.
    const Case cases[] = {
        {R"({"data":{"k":1},"to":["a","b"]})", {"success build"}, R"([{"k":1},["a","b"]])"},
        {R"({"error":"Partial sendlist","data":{"k":1},"to":["a"]})", {"success build"}, R"([{"k":1},["a"]])"},
        {R"({"data":{"k":1},"to":"a"})", {"success build"}, R"([{"k":1},null])"},
        {R"({"error":null})", {"success build"}, R"([null,null])"},
        {R"({"error":"Too many","message":"later"})", {"failure build"}, ""},
    };
    for (const Case& c : cases) {
        bed.events.clear();
        bed.successArgs.clear();
        bed.answerJson(c.answer);
        social->buildRequestData("1,2", "sendFreeChips", true, bed.success("build"), bed.failure("build"));
        bed.frame();
        bed.frame();
        EXPECT_EQ(bed.events, c.events) << c.answer;
        if (!bed.successArgs.empty()) {
            EXPECT_EQ(json::write(Value(Array::make(bed.successArgs[0]))), c.args) << c.answer;
        }
        // The queue waits for a dialog after a build request, so the signal is needed to release
        // it. The six frames then use up the gap, and the next case starts with an idle queue.
        v.signals["fb_request_canceled"]->dispatch();
        v.frames(6);
    }
    // Index 0 is the build request of the first case.
    EXPECT_EQ(v.field(0, "requestType"), "sendFreeChips");
    EXPECT_EQ(v.field(0, "isGiftBack"), "true");
    EXPECT_EQ(v.field(0, "recipients"), "1,2");
    EXPECT_EQ(v.field(0, "requestSpecId"), "0");
}

TEST_F(FacebookViralServiceTest, a_failed_claim_result_is_reported_with_the_whole_answer) {
    const std::string answer = "[" + kFail + "," + kSuccess + "]";
    bed.answerJson(answer);
    social->acceptPendingRewards({}, bed.success("claim"));
    // Polling the connection alone handles the answer without running delayed calls. That
    // separates the signals raised during handling from the success callback, which comes later.
    bed.http->poll();
    // There is one result signal per entry, in the order of the answer, and a single refresh of
    // the player data after both.
    EXPECT_EQ(bed.events, (Texts{"PendingRewardResultSignal FAIL RateAppPendingAward",
                                 "PendingRewardResultSignal SUCCESS RateAppPendingAward", "PlayerDataCommandSignal"}));
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_EQ(bed.errors->reports[0].name, "Viral pending reward fail");
    EXPECT_EQ(bed.errors->reports[0].message, "");
    EXPECT_EQ(bed.errors->reports[0].stackTrace, "");
    // The report holds the complete answer, including the successful entry, and not just the
    // failed one.
    EXPECT_EQ(bed.errors->reports[0].details["reward"].asString(), answer);
    EXPECT_TRUE(bed.log->mentions("Viral pending reward fail"));
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events.back(), "success claim");
}

// The claim ends in the failure callback with a single null argument if an entry cannot be mapped
// or the answer is not a list.
TEST_F(FacebookViralServiceTest, strict_mapping_makes_an_unmappable_result_fail_the_answer) {
    struct Case {
        std::string answer;
        Texts events;
    };
    // Entries are handled one after another. With the 7 in front nothing is raised before the
    // failure; with the 7 at the end the first result and the player refresh have already gone out
    // and are not taken back.
    const Case cases[] = {
        {"[7," + kSuccess + "]", {"failure claim"}},
        {"[" + kSuccess + ",7]",
         {"PendingRewardResultSignal SUCCESS RateAppPendingAward", "PlayerDataCommandSignal", "failure claim"}},
        {"{\"status\":\"OK\"}", {"failure claim"}},
    };
    for (const Case& c : cases) {
        bed.events.clear();
        bool nullArgument = false;
        bed.answerJson(c.answer);
        // A handler of its own replaces the bed's, so that the argument can be checked as well as
        // the event.
        social->acceptPendingRewards({}, bed.success("claim"), [&](const std::vector<Value>& args) {
            nullArgument = args.size() == 1 && args[0].isNull();
            bed.events.push_back("failure claim");
        });
        v.frames(8);
        EXPECT_EQ(bed.events, c.events) << c.answer;
        EXPECT_TRUE(nullArgument) << c.answer;
    }
}

// Accepting a request uses its own path, and the form must hold the claims field and nothing else.
TEST_F(FacebookViralServiceTest, an_accepted_request_is_sent_without_the_new_handler) {
    bed.answerJson("[]");
    social->acceptRequest(ViralServiceBed::rateApp(3));
    ASSERT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(v.path(0), "common/acceptRequest");
    EXPECT_EQ(formNames(bed.sentBody(0)), Texts{"pendindRewardClaims"});
    EXPECT_NE(v.field(0, "pendindRewardClaims").find("\"created\":3"), std::string::npos);
}

// Spec 1 refreshes the player data after the server's answer and spec 2 does not, although both
// use the same path. A posted feed refreshes it too.
TEST_F(FacebookViralServiceTest, confirmed_invitations_and_posted_feeds_refresh_the_player) {
    struct Case {
        std::function<void()> call;
        const char* path;
        bool refresh;
    };
    auto sent = [](int32_t spec, bool error) {
        auto info = std::make_shared<RequestSentInfo>();
        info->requestSpecId = spec;
        info->recipientIds = {"a", "b"};
        info->facebookError = error;
        return Value(info);
    };
    const Case cases[] = {
        {[&] { social->confirmRequestSent(sent(1, false)); }, "common/requestSent", true},
        {[&] { social->confirmRequestSent(sent(2, false)); }, "common/requestSent", false},
        {[&] { v.signals["fb_feed_posted"]->dispatch(Value(7)); }, "common/feedSent", true},
    };
    for (const Case& c : cases) {
        bed.events.clear();
        const std::size_t i = bed.sentCount();
        bed.answerJson(R"({"status":"OK"})");
        c.call();
        // The queue is idle, so the request goes out inside the call, before a frame has run.
        ASSERT_EQ(bed.sentCount(), i + 1) << c.path;
        EXPECT_EQ(v.path(i), c.path);
        // Seven frames cover the answer and the gap, which leaves the queue idle for the next
        // case.
        v.frames(7);
        const bool refreshed = std::count(bed.events.begin(), bed.events.end(), "PlayerDataCommandSignal") == 1;
        EXPECT_EQ(refreshed, c.refresh) << c.path;
    }
    // The indices follow the table: 0 is the first confirmation and 2 the feed.
    EXPECT_EQ(v.field(0, "recipients"), "a,b");
    EXPECT_EQ(v.field(0, "requestSpecId"), "1");
    EXPECT_EQ(v.field(2, "feedSpecId"), "7");
    social->confirmRequestSent(sent(1, true));
    EXPECT_EQ(bed.sentCount(), 3u) << "a dialog error confirms nothing";
}

TEST_F(FacebookViralServiceTest, a_sent_game_request_is_raised_and_moves_the_queue_at_once) {
    bed.answerJson(R"({"data":{}})");
    social->sendRequest(requestSpec(3), Object::make(), Value(Array::make({Value("a"), Value("b")})),
                        Value(Array::make({Value("Ada"), Value("Bo")})));
    social->rejectPendingRewards({});
    // Without the wait for the dialog, the rejection would have gone out after about 6 frames.
    // Eight frames with a single request show that it is held back.
    v.frames(8);
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(v.field(0, "recipients"), "a,b");
    EXPECT_EQ(v.field(0, "recipientNames"), "Ada,Bo");
    EXPECT_EQ(v.field(0, "requestSpecId"), "3");
    bed.events.clear();
    // The signal brings the spec id and the recipients as one pair. A recipient may be a number,
    // and 5 is passed on like the text ids.
    v.signals["fb_request_sent"]->dispatch(Value(Array::make({Value(3), Value(Array::make({Value("a"), Value(5)}))})));
    EXPECT_EQ(bed.events, (Texts{"fb_request_sent [3,[\"a\",5]]", "viral_request_result spec 3 to [a,5]"}));
    // No frame runs between the signal and this check. A sent request skips the gap that a
    // cancelled one still waits for.
    EXPECT_EQ(bed.sentCount(), 2u) << "at once";
    EXPECT_EQ(v.path(1), "common/rejectReward");
}

TEST_F(FacebookViralServiceTest, a_sent_request_may_come_as_two_values_and_its_record_as_a_plain_object) {
    // Here the spec id and the recipients come as two separate signal values, and the result has
    // to be the same as for the pair.
    v.signals["fb_request_sent"]->dispatch(ValueList{Value(2), Value(Array::make({Value("x"), Value("y")}))});
    EXPECT_EQ(bed.events.back(), "viral_request_result spec 2 to [x,y]");
    struct Case {
        const char* info;
        const char* recipients;  // none: nothing is sent
    };
    // An empty recipient list is still confirmed, with an empty field. A dialog error or a value
    // that is not an object, such as 7, sends nothing.
    const Case cases[] = {
        {R"({"requestSpecId":2,"recipientIds":["x","y"]})", "x,y"},
        {R"({"requestSpecId":2,"recipientIds":[],"facebookError":false})", ""},
        {R"({"requestSpecId":2,"recipientIds":["x"],"facebookError":true})", nullptr},
        {"7", nullptr},
    };
    for (const Case& c : cases) {
        const std::size_t before = bed.sentCount();
        bed.answerNever();
        social->confirmRequestSent(json::parse(c.info).value);
        ASSERT_EQ(bed.sentCount(), before + (c.recipients ? 1 : 0)) << c.info;
        if (!c.recipients) continue;
        EXPECT_EQ(v.field(before, "recipients"), c.recipients) << c.info;
        EXPECT_EQ(v.field(before, "requestSpecId"), "2") << c.info;
        // The request is left without an answer, so the service is closed to clear it; otherwise
        // the next case would queue behind it.
        social->close();
    }
}

TEST_F(FacebookViralServiceTest, the_data_of_a_request_is_copied_over_its_fields_and_a_missing_spec_sends_nothing) {
    // Without a spec neither call has something to send, and both return without a request.
    social->sendRequest(nullptr, Value(), Value("1"), Value("A"));
    social->publishFeed(nullptr);
    EXPECT_EQ(bed.sentCount(), 0u);
    auto data = Object::make();
    // This value wins over the id of the spec: the request is made for spec 2, but 9 is sent. The
    // unknown field extra is sent along too.
    data->set("requestSpecId", Value(9));
    data->set("extra", Value("x"));
    bed.answerNever();
    social->sendRequest(requestSpec(2), Value(data), Value("1"), Value("A"));
    EXPECT_EQ(v.field(0, "recipients"), "1");
    EXPECT_EQ(v.field(0, "recipientNames"), "A");
    EXPECT_EQ(v.field(0, "requestSpecId"), "9");
    EXPECT_EQ(v.field(0, "extra"), "x");
}

TEST_F(FacebookViralServiceTest, a_share_dialog_without_outcome_gives_up_after_30_seconds_of_frames) {
    auto feed = std::make_shared<ViralFeedSpec>();
    feed->setId(4);
    bed.answerJson(R"({"link":"https://play.test/x","specId":4})");
    social->publishFeed(feed, -1, std::string("friend"));
    social->rejectPendingRewards({});
    // One frame brings the server's answer, which opens the share dialog and starts the time limit
    // at the same moment. The rejection queued above now waits for the dialog.
    bed.frame();
    EXPECT_EQ(v.field(0, "feedSpecId"), "4");
    EXPECT_EQ(v.field(0, "appData"), "-1");
    EXPECT_EQ(v.field(0, "to"), "friend");
    EXPECT_EQ(v.facebook->calls, (Texts{R"(publishFeed {"link":"https://play.test/x","specId":4})"}));
    EXPECT_TRUE(social->guardRunning());
    bed.events.clear();
    bed.answerJson(R"({"status":"OK"})");
    // The limit is counted at 60 frames a second, so 30 seconds are 1800 frames.
    const int frames30s = 30 * 60;
    // 1798 frames pass without an event or a send. The three frames after them cross the limit and
    // raise one result with spec 0, no recipients and the error mark.
    v.frames(frames30s - 2);
    EXPECT_TRUE(bed.events.empty());
    EXPECT_EQ(bed.sentCount(), 1u);
    v.frames(3);
    EXPECT_EQ(bed.events, (Texts{"viral_request_result spec 0 to [] facebookError"}));
    EXPECT_FALSE(social->guardRunning());
    EXPECT_EQ(framesUntilSent(), 5);
    EXPECT_EQ(v.path(1), "common/rejectReward");
    // Another full period shows that the limit is not started again after it has run out.
    v.frames(frames30s + 10);
    EXPECT_EQ(std::count(bed.events.begin(), bed.events.end(), "viral_request_result spec 0 to [] facebookError"), 1)
        << "it fires once";
}

// A posted feed ends the time limit at once and confirms the post without waiting for the gap.
TEST_F(FacebookViralServiceTest, the_guard_ends_with_a_posted_feed_and_an_answer) {
    auto feed = std::make_shared<ViralFeedSpec>();
    bed.answerJson(R"({"link":"l"})");
    social->publishFeed(feed);
    bed.frame();
    ASSERT_TRUE(social->guardRunning());
    bed.answerJson(R"({"status":"OK"})");
    v.signals["fb_feed_posted"]->dispatch(Value(0));
    EXPECT_FALSE(social->guardRunning());
    EXPECT_EQ(v.path(1), "common/feedSent");
}

// The callback gets a success and a failure value, and the one that does not apply is null.
TEST_F(FacebookViralServiceTest, a_graph_post_reports_a_failure_confirms_a_success_and_calls_back_once) {
    std::vector<std::string> outcomes;
    auto callback = [&](const char* name) {
        return [&outcomes, name](const Value& success, const Value& failure) {
            outcomes.push_back(std::string(name) + " " + json::write(success) + " " + json::write(failure));
        };
    };
    auto data = Object::make();
    data->set("game", Value("slots"));
    social->postOpenGraph("spin", Value(data), callback("replaced"));
    // The service remembers one callback. This second post replaces the first one's callback, so
    // replaced is not heard from again.
    social->postOpenGraph("spin", Value(data), callback("second"));
    EXPECT_EQ(v.facebook->calls.back(), R"(POST /me/lumivane:spin {"game":"slots"})");
    // The fake keeps the handler of the latest graph call, and calling it plays the part of
    // Facebook's answer. An answer with an error is reported and not confirmed to the game server.
    v.facebook->pending(json::parse(R"({"error":{"message":"denied"}})").value);
    EXPECT_EQ(outcomes, (Texts{R"(second null {"error":{"message":"denied"}})"}));
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_EQ(bed.errors->reports[0].name, "FacebookViralService::postOpenGraph FAIL");
    EXPECT_EQ(bed.errors->reports[0].message, "");
    EXPECT_EQ(bed.errors->reports[0].details["fail"].asString(), R"({"error":{"message":"denied"}})");
    EXPECT_EQ(bed.sentCount(), 0u);

    social->postOpenGraph("win", Value::null(), callback("third"));
    bed.answerNever();
    v.facebook->pending(json::parse(R"({"id":"9"})").value);
    EXPECT_EQ(outcomes.back(), R"(third {"id":"9"} null)");
    EXPECT_EQ(v.path(0), "common/ogSent");
    // A second answer to the same post must not reach the callback again, so the outcomes stay at
    // two.
    v.facebook->pending(json::parse(R"({"id":"9"})").value);
    EXPECT_EQ(outcomes.size(), 2u) << "the callback was forgotten";
}

// A service whose answer handling of the app requests throws.
class ThrowingViralService : public FacebookViralService {
public:
    using FacebookViralService::FacebookViralService;
    // Runs while the answer is being handled, so the exception leaves from the middle of that work
    // and not from a caller's callback.
    void checkViralRequests(const Value&) override { throw std::runtime_error("bad requests"); }
};

TEST_F(FacebookViralServiceTest, an_error_while_an_answer_is_handled_is_reported_and_the_queue_moves_on) {
    auto service = std::make_shared<ThrowingViralService>(bed.dependencies(), v.player, v.collaborators());
    bed.answerJson(R"({"status":"OK","requests":[]})");
    service->getViralRequests(bed.success("read"), bed.failure("read"));
    service->rejectPendingRewards({});
    bed.answerJson(R"({"status":"OK"})");
    // The same 6 frames as after a normal answer, so the exception neither blocks the queue nor
    // shortens the gap.
    EXPECT_EQ(framesUntilSent(), 6);
    ASSERT_FALSE(bed.errors->reports.empty());
    EXPECT_EQ(bed.errors->reports[0].name, "Error in BaseService call to internalLoadComplete.");
    EXPECT_FALSE(service->isProcessing() && service->currentRequest() == "common/getViralRequests");
}

TEST_F(FacebookViralServiceTest, a_claim_behind_a_request_that_finally_fails_goes_out_once_after_the_restart) {
    // With no retries allowed, the first transport failure is already the final one.
    social->setMaxErrorRetries(0);
    bed.answerTransportError();
    social->rejectPendingRewards({});
    social->acceptPendingRewards({}, bed.success("waiting"));
    // Twice the usual gap passes without a second send: after a final failure the queue stands
    // still and keeps the claim.
    v.frames(12);
    EXPECT_EQ(bed.sentCount(), 1u);
    bed.answerJson("[]");
    // The restart sends the waiting claim at once, without a frame.
    bed.registry->startAllServices();
    EXPECT_EQ(bed.sentCount(), 2u);
    EXPECT_EQ(v.path(1), "common/acceptReward");
    v.frames(12);
    // The queue is empty now, so another restart must not repeat the claim.
    bed.registry->startAllServices();
    EXPECT_EQ(bed.sentCount(), 2u);
    EXPECT_EQ(bed.events.back(), "success waiting");
}

TEST_F(FacebookViralServiceTest, the_selector_follows_the_network_and_a_guest_confirms_nothing) {
    auto guest = v.makeGuest();
    ViralServiceSelector selector(social, guest);
    // Facebook selects the social service; no network, guest and vtg select the guest service. The
    // last entry leaves the guest service selected for the steps below.
    const std::pair<std::optional<std::string>, IViralService*> cases[] = {
        {std::nullopt, guest.get()}, {"facebook", social.get()}, {"guest", guest.get()},
        {"vtg", guest.get()},        {"facebook", social.get()}, {std::nullopt, guest.get()},
    };
    EXPECT_EQ(&selector.current(), guest.get()) << "the guest service at creation";
    for (const auto& [network, expected] : cases) {
        selector.setService(network);
        EXPECT_EQ(&selector.current(), expected) << network.value_or("none");
    }
    // Set once under the guest service and once under facebook, after which the social service
    // must hold 60.
    selector.setCheckAppRequestIntervalSeconds(60);
    selector.setService("facebook");
    selector.setCheckAppRequestIntervalSeconds(60);
    EXPECT_EQ(social->checkAppRequestIntervalSeconds(), 60);
    selector.setService("guest");
    // While the guest service is selected, neither the dialog's signal nor a confirmation through
    // the selector may reach the server.
    v.signals["fb_request_sent"]->dispatch(Value(Array::make({Value(3), Value(Array::make({Value("a")}))})));
    auto info = std::make_shared<RequestSentInfo>();
    info->requestSpecId = 3;
    selector.confirmRequestSent(Value(info));
    EXPECT_EQ(bed.sentCount(), 0u);
}

}  // namespace
}  // namespace lumi::testing
