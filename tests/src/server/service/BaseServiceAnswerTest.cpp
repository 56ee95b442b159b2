/*
 * Drives BaseService from a scripted transport answer to the callbacks of the request. A test
 * scripts answers first, sends a request and then runs frames; the answer is decoded as AMF or
 * JSON, its envelope is read for status, version, ban and context, the service's own hook runs,
 * and the success callback follows later. Failures show up as error reports, log lines or a
 * repeated send. The test bed supplies the shared clock, log, reports and event list, and tests
 * that need other behaviour alter a copy of its dependencies before building the service.
 */
#include "server/service/BaseService.h"

#include <gtest/gtest.h>

#include "core/dataModel/event/PlayerEvent.h"
#include "core/record/ClassRegistry.h"
#include "core/record/RecordClass.h"
#include "platform/amf3/Amf3Writer.h"
#include "platform/device/SystemBrowser.h"
#include "platform/error/Error.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "server/util/IActivationGate.h"
#include "src/server/support/ServiceTestBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Events = std::vector<std::string>;

// Encodes a value for use as a scripted body. The string is built from the byte range, so zero
// bytes inside the encoding do not cut it short.
std::string amfBytes(const Value& value) {
    const Amf3WriteResult written = Amf3Writer().write(value);
    return std::string(written.bytes.begin(), written.bytes.end());
}

// Stands in for starting a process: the argument list is kept and success is returned, so a test
// can see which page would have been opened.
struct RecordingLauncher : IProcessLauncher {
    bool launch(const std::vector<std::string>& argv) override {
        launched.push_back(argv);
        return true;
    }
    std::vector<std::vector<std::string>> launched;
};

// Lets a test decide when the application counts as active. Callbacks handed to whenActive wait in
// a list until activate is called, whatever the current state.
class ScriptedActivation : public IActivationGate {
public:
    bool isActive() const override { return active; }
    void whenActive(std::function<void()> fn) override { waiting.push_back(std::move(fn)); }
    void activate() {
        // Set before the callbacks run, so they already see isActive return true.
        active = true;
        // The list is moved out before it is run, so a callback that calls whenActive again adds
        // to a new list and does not disturb the loop.
        auto due = std::move(waiting);
        waiting.clear();
        for (auto& fn : due) fn();
    }
    bool active = true;
    std::vector<std::function<void()>> waiting;
};

class BaseServiceAnswerTest : public ::testing::Test {
protected:
    // Sends one request and lets its scripted answer arrive.
    void roundTrip(std::string path = "common/x") {
        service->request(std::move(path), {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
        bed.frame();
    }

    ServiceTestBed bed;
    std::unique_ptr<TestService> service = bed.makeService();
};

}  // namespace

// ---- decoding -----------------------------------------------------------------------------

TEST_F(BaseServiceAnswerTest, the_content_type_chooses_between_amf_and_json) {
    bed.answerAmf(amfBytes(object({{"status", "OK"}, {"win", 250}})));
    // The responseEncoding parameter makes the channel deliver bytes, which AMF needs; a fresh
    // service whose request leaves it out gets a text channel.
    service->request("slots/dospin", object({{"responseEncoding", "application/x-amf"}}));
    bed.frame();
    ASSERT_EQ(service->answers.size(), 1u);
    EXPECT_EQ(service->answers[0]["win"].asInteger(), 250);

    // A JSON answer on the channel that now delivers bytes is read from the bytes.
    bed.answerJson(R"({"status":"OK","win":7})");
    service->request("slots/get");
    bed.frame();
    ASSERT_EQ(service->answers.size(), 2u);
    EXPECT_EQ(service->answers[1]["win"].asInteger(), 7);
    EXPECT_TRUE(bed.errors->reports.empty());
}

TEST_F(BaseServiceAnswerTest, the_content_type_is_matched_by_media_type_in_any_letter_case) {
    struct Case {
        const char* headerName;
        const char* value;
        bool amf;
    };
    // Parameters after a semicolon and letter case are ignored in the value, and case is ignored
    // in the header name too. A longer subtype such as application/x-amf-extra must not match by
    // its beginning.
    const Case cases[] = {
        {"Content-Type", "application/x-amf", true},
        {"content-type", "Application/X-AMF; charset=binary", true},
        {"Content-Type", "application/x-amf-extra", false},
        {"Content-Type", "application/json;charset=UTF-8", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnswerDecoder::isAmfContentType(c.value), c.amf) << c.value;
        // A new bed for each case, since a service remembers the last content type and a kept one
        // could hide a header that was not recognised.
        ServiceTestBed localBed;
        auto local = localBed.makeService();
        FakeHttpAnswer answer;
        answer.headers = {{c.headerName, c.value}};
        answer.body = c.amf ? amfBytes(object({{"k", 1}})) : std::string(R"({"k":1})");
        localBed.transport->script(answer);
        local->request("p", object({{"responseEncoding", "application/x-amf"}}));
        localBed.frame();
        ASSERT_EQ(local->answers.size(), 1u) << c.value;
        EXPECT_EQ(local->answers[0]["k"].asInteger(), 1) << c.value;
    }
}

TEST_F(BaseServiceAnswerTest, an_answer_without_a_content_type_is_read_as_the_last_one_that_had_one) {
    bed.answerAmf(amfBytes(object({{"n", 1}})));
    service->request("a", object({{"responseEncoding", "application/x-amf"}}));
    bed.frame();
    // No headers at all: the bytes can be read because the first answer left AMF as the remembered
    // type.
    FakeHttpAnswer bare;
    bare.body = amfBytes(object({{"n", 2}}));
    bed.transport->script(bare);
    service->request("b", object({{"responseEncoding", "application/x-amf"}}));
    bed.frame();
    ASSERT_EQ(service->answers.size(), 2u);
    EXPECT_EQ(service->answers[1]["n"].asInteger(), 2);
}

TEST_F(BaseServiceAnswerTest, an_amf_answer_on_a_text_channel_is_reported_and_retried) {
    bed.answerAmf(amfBytes(object({{"n", 1}})));
    // roundTrip sends no responseEncoding, so the AMF body arrives as text and cannot be decoded.
    roundTrip("slots/get");
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    const auto& report = bed.errors->reports[0];
    EXPECT_NE(report.message.find(" AMF parse error"), std::string::npos);
    EXPECT_EQ(report.details["service"].asString(), "lumi::testing::TestService");
    EXPECT_EQ(report.details["request"].asString(), "slots/get");
    EXPECT_TRUE(report.details["data"].isString());
    EXPECT_TRUE(report.details["bytes_loaded"].isNumber());
    EXPECT_EQ(report.details["loader"].asString(), "[HttpChannel text http://game.test/slots/get]");
    EXPECT_TRUE(bed.log->has("DEBUG " + report.message));
    EXPECT_TRUE(service->answers.empty());
    EXPECT_TRUE(service->retryPending());
    // The failed answer counts as a load error: the request waits and is sent a second time once
    // the delay has passed.
    bed.advance(2000);
    EXPECT_EQ(bed.sentCount(), 2u);
}

TEST_F(BaseServiceAnswerTest, undecodable_amf_is_reported_with_the_readers_message) {
    bed.answerAmf(std::string("\x0a\xff\xff\xff", 4));
    // Bytes are requested here, so the failure comes from reading the body, and the report carries
    // a byte array as data, not text as in the test before.
    service->request("slots/get", object({{"responseEncoding", "application/x-amf"}}));
    bed.frame();
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_NE(bed.errors->reports[0].message.find(" AMF parse error"), std::string::npos);
    EXPECT_TRUE(bed.errors->reports[0].details["data"].asByteArray());
}

TEST_F(BaseServiceAnswerTest, a_json_failure_is_reported_with_where_the_strict_parser_stopped) {
    bed.answerJson("{\"a\":1,\n\"b\":}");
    roundTrip("common/playerData");
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    const auto& report = bed.errors->reports[0];
    EXPECT_EQ(report.name, "SyntaxError");
    EXPECT_EQ(report.message, std::string(report.details["error_message"].asString().value_or("")) + " JSON parse error");
    EXPECT_FALSE(report.stackTrace.empty());
    EXPECT_EQ(report.details["request"].asString(), "common/playerData");
    EXPECT_EQ(report.details["string_attempted"].asString(), "{\"a\":1,\n\"b\":}");
    EXPECT_EQ(report.details["line"].asInteger(), 2);
    // The offset counts from 0 and the line from 1. The first line takes offsets 0 to 6 and its
    // line break 7, "b": takes 8 to 11, so the brace that stands where a value is due is at 12,
    // the last of 13 bytes.
    EXPECT_EQ(report.details["location"].asInteger(), 12);
    EXPECT_EQ(report.details["bytes_loaded"].asInteger(), 13);
    EXPECT_TRUE(report.details["loader"].isString());
    EXPECT_FALSE(report.details["data"].isString()) << "the JSON report names no raw data";
    EXPECT_TRUE(service->answers.empty());
    EXPECT_TRUE(bed.events.empty());
    bed.advance(2000);
    EXPECT_EQ(bed.sentCount(), 2u);
}

TEST_F(BaseServiceAnswerTest, an_ignored_path_whose_answer_cannot_be_read_ends_quietly) {
    service->addIgnoreLoadErrorEntry("common/stats");
    bed.answerJson("not json");
    roundTrip("common/stats");
    // Ignoring a path does not silence the report; it suppresses the retry and the halt, and frees
    // the service for its next request.
    EXPECT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_FALSE(service->isProcessing());
    bed.advance(120000);
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_FALSE(service->halt);
}

TEST_F(BaseServiceAnswerTest, empty_answers_skip_the_envelope) {
    // "0.0": a zero that arrives as a floating-point number, as every AMF double does.
    for (const char* body : {"null", "false", "0", "0.0", "\"\""}) {
        ServiceTestBed localBed;
        auto local = localBed.makeService();
        localBed.answerJson(body);
        local->request("p", {}, HttpMethod::Post, {}, localBed.success("p"));
        localBed.frame();
        ASSERT_EQ(local->answers.size(), 1u) << body;
        // No envelope record is made and the status stays empty, yet the hook and the success
        // callback run as for a full answer.
        EXPECT_FALSE(local->response()) << body;
        EXPECT_EQ(local->status(), "") << body;
        EXPECT_EQ(localBed.events, Events{"success p"}) << body;
    }
    // A number other than zero is an answer: it goes through the envelope.
    for (const char* body : {"1", "2.5"}) {
        ServiceTestBed localBed;
        auto local = localBed.makeService();
        localBed.answerJson(body);
        local->request("p", {}, HttpMethod::Post, {}, localBed.success("p"));
        localBed.frame();
        ASSERT_EQ(local->answers.size(), 1u) << body;
        EXPECT_TRUE(local->response()) << body;
    }
}

TEST_F(BaseServiceAnswerTest, a_service_without_standard_answers_gets_the_raw_body) {
    // Without the standard format the text is handed on unparsed, so FAIL sets no status and
    // writes no log line.
    service->standard = false;
    bed.answerJson(R"({"status":"FAIL","contextId":"other"})");
    roundTrip("user/requestcreate");
    ASSERT_EQ(service->answers.size(), 1u);
    EXPECT_EQ(service->answers[0].asString(), R"({"status":"FAIL","contextId":"other"})");
    EXPECT_EQ(service->status(), "");
    EXPECT_FALSE(bed.log->mentions("status returned by"));
}

TEST_F(BaseServiceAnswerTest, an_array_collection_arrives_as_a_plain_list) {
    const Value list(Array::make({Value(1), Value(2), Value(3)}));
    // The collection wraps the list when it is encoded; after decoding, the hook must be able to
    // use the field directly as an array.
    bed.answerAmf(amfBytes(object({{"items", makeArrayCollection(list)}})));
    service->request("slots/progressives", object({{"responseEncoding", "application/x-amf"}}));
    bed.frame();
    ASSERT_EQ(service->answers.size(), 1u);
    const auto items = service->answers[0]["items"].asArray();
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 3u);
}

// ---- the envelope -------------------------------------------------------------------------

TEST_F(BaseServiceAnswerTest, statuses_other_than_ok_and_unchanged_are_logged_before_the_hook) {
    struct Case {
        const char* body;
        const char* line;  // empty: nothing logged
    };
    // FAIL is logged as an error and RETRY as a warning. The revision is added if it is not zero,
    // whether it came as a number or as text, and the message is added if there is one.
    const Case cases[] = {
        {R"({"status":"FAIL","message":"Too fast"})",
         "ERROR FAIL status returned by lumi::testing::TestService [slots/dospin] Message:Too fast"},
        {R"({"status":"RETRY","game":{"revision":12}})",
         "WARNING RETRY status returned by lumi::testing::TestService [slots/dospin] Revision: 12"},
        {R"({"status":"FAIL","game":{"revision":0},"message":"x"})",
         "ERROR FAIL status returned by lumi::testing::TestService [slots/dospin] Message:x"},
        {R"({"status":"RETRY","game":{"revision":"7"}})",
         "WARNING RETRY status returned by lumi::testing::TestService [slots/dospin] Revision: 7"},
        {R"({"status":"OK"})", ""},
        {R"({"status":"UNCHANGED"})", ""},
    };
    for (const Case& c : cases) {
        ServiceTestBed localBed;
        auto local = localBed.makeService();
        std::size_t linesAtHook = 0;
        // Notes how many lines the log holds when the hook runs; a line whose index is below that
        // number was written earlier.
        local->onAnswer = [&](TestService&, const Value&) { linesAtHook = localBed.log->lines.size(); };
        localBed.answerJson(c.body);
        local->request("slots/dospin");
        localBed.frame();
        if (*c.line) {
            ASSERT_TRUE(localBed.log->has(c.line)) << c.body;
            const auto at = std::find(localBed.log->lines.begin(), localBed.log->lines.end(), c.line);
            EXPECT_LT(static_cast<std::size_t>(at - localBed.log->lines.begin()), linesAtHook) << "before the hook";
        } else {
            EXPECT_FALSE(localBed.log->mentions("status returned by")) << c.body;
        }
        // The text up to the status value, {"status":", is 11 characters long. For FAIL the
        // closing quote is at 15, so 15 - 11 = 4 characters are taken.
        EXPECT_EQ(local->status(), std::string(c.body).substr(11, std::string(c.body).find('"', 11) - 11));
    }
}

TEST_F(BaseServiceAnswerTest, a_banned_player_is_logged_and_shown_the_suspension_page_off_the_web) {
    struct Case {
        const char* platform;
        bool opened;
    };
    for (const Case& c : {Case{"mobile", true}, Case{"web", false}}) {
        ServiceTestBed localBed;
        localBed.login->platform = c.platform;
        auto launcher = std::make_shared<RecordingLauncher>();
        ServiceDependencies deps = localBed.dependencies();
        // The browser works on the launcher by reference, so launcher is declared before the
        // service and must outlive it.
        deps.browser = std::make_shared<SystemBrowser>(*launcher);
        TestService local(deps);
        localBed.answerJson(R"({"status":"OK","banned":true})");
        local.request("common/playerData", {}, HttpMethod::Post, {}, localBed.success("p"));
        localBed.frame();
        EXPECT_TRUE(localBed.log->has(
            "WARNING Server returned a 'Player is Banned' response. lumi::testing::TestService [common/playerData]"));
        EXPECT_TRUE(local.banned());
        EXPECT_EQ(launcher->launched.size(), c.opened ? 1u : 0u) << c.platform;
        if (c.opened) {
            EXPECT_EQ(launcher->launched[0].back(), "http://game.test/accountSuspended.jsp");
        }
        EXPECT_EQ(localBed.events, Events{"success p"}) << "the hook still runs";
    }
}

TEST_F(BaseServiceAnswerTest, the_server_version_goes_to_the_version_model) {
    bed.answerJson(R"({"status":"OK","version":"3.4.5"})");
    roundTrip();
    ASSERT_TRUE(bed.versionModel->version());
    EXPECT_EQ(bed.versionModel->version()->toString(), "3.4.5");
}

TEST_F(BaseServiceAnswerTest, a_minimum_version_above_the_clients_ends_the_handling_and_drops_the_request) {
    struct Case {
        const char* minimum;
        std::optional<std::string> configVersion;
        bool gated;
    };
    // Without a configured version the limit lies at 1.12.33: that minimum passes and 1.12.34 is
    // refused, so equal versions are accepted. A configured 1.13.0 takes its place, which lets
    // 1.12.34 through and stops 1.13.1. A short "2" compares as higher than 1.12.33.
    const Case cases[] = {
        {"1.12.34", std::nullopt, true},  {"1.12.33", std::nullopt, false}, {"1.11.99", std::nullopt, false},
        {"2", std::nullopt, true},        {"1.12.34", "1.13.0", false},     {"1.13.1", "1.13.0", true},
    };
    for (const Case& c : cases) {
        ServiceTestBed localBed;
        localBed.login->userId = "u1";
        localBed.registry->contextId = "ctx-1";
        ServiceDependencies deps = localBed.dependencies();
        deps.version = c.configVersion;
        TestService local(deps);
        auto other = localBed.makeService();
        // Scripted answers are used up in the order of the requests, so this one, which does not
        // arrive, goes to the other service and keeps its request open.
        localBed.answerNever();
        other->request("other", {}, HttpMethod::Post, {}, localBed.success("other"), localBed.failure("other"));
        localBed.answerJson(std::string(R"({"status":"OK","contextId":"ctx-2","minimumVersion":")") + c.minimum + "\"}");
        local.request("common/playerData", {}, HttpMethod::Post, {}, localBed.success("p"), localBed.failure("p"));
        localBed.frame();
        if (c.gated) {
            // The differing context ctx-2 would have failed the other request; the absence of that
            // event shows that handling ended before the context check.
            EXPECT_EQ(localBed.events, Events{"hook version"}) << c.minimum << ": no hook, callbacks or context check";
            EXPECT_TRUE(local.answers.empty());
            EXPECT_FALSE(local.isProcessing());
            localBed.advance(120000);
            localBed.frame();
            // One send belongs to the other service and one to the gated request.
            EXPECT_EQ(localBed.sentCount(), 2u) << "the gate's request is not sent again";
        } else {
            EXPECT_EQ(local.answers.size(), 1u) << c.minimum;
            // The changed context adds further events in this branch, so the check looks for the
            // version event instead of comparing the whole list.
            EXPECT_EQ(std::count(localBed.events.begin(), localBed.events.end(), "hook version"), 0) << c.minimum;
        }
    }
}

TEST_F(BaseServiceAnswerTest, a_changed_server_context_stops_every_service_after_the_hook) {
    bed.login->userId = "u1";
    bed.registry->contextId = "ctx-1";
    auto other = bed.makeService();
    bed.answerNever();
    other->request("slots/keepalive", {}, HttpMethod::Post, {}, bed.success("other"), bed.failure("other"));
    service->onAnswer = [&](TestService& s, const Value&) {
        bed.events.push_back("hook");
        // dispatchSuccess does not run the callback at once: in the expected order, success p
        // comes after the signals that the context check raises once the hook has returned.
        s.dispatchSuccess();
    };
    bed.answerJson(R"({"status":"OK","contextId":"ctx-2"})");
    roundTrip("common/playerData");
    // The service that noticed the change still finishes its own request with success, while the
    // other one's open request fails.
    EXPECT_EQ(bed.events, (Events{"hook", "StopProcessingActions", "GameInteractiveSignal", "success p", "failure other"}));
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    const auto& report = bed.errors->reports[0];
    EXPECT_EQ(report.name, "Reopened");
    EXPECT_EQ(report.message, "Reopened");
    EXPECT_EQ(report.details["contextId"].asString(), "ctx-2");
    EXPECT_EQ(report.details["existingContextId"].asString(), "ctx-1");
    EXPECT_EQ(report.details["request"].asString(), "common/playerData");
    EXPECT_EQ(report.details["service"].asString(), "lumi::testing::TestService");
    EXPECT_TRUE(bed.log->has("DEBUG CONTEXT_ID: ctx-1 response.contextId: ctx-2"));
    EXPECT_TRUE(service->halt);
    EXPECT_TRUE(other->halt);
    EXPECT_EQ(bed.registry->contextId, "ctx-1") << "the next login sets it";
}

TEST_F(BaseServiceAnswerTest, the_context_is_not_checked_before_login_or_without_a_context) {
    struct Case {
        std::optional<std::string> userId;
        const char* contextId;
        const char* answered;
    };
    // Each row removes one condition for the check: no user, no known context, no context in the
    // answer, and at last two equal contexts.
    const Case cases[] = {{std::nullopt, "ctx-1", "ctx-2"}, {"u1", "", "ctx-2"}, {"u1", "ctx-1", ""}, {"u1", "ctx-1", "ctx-1"}};
    for (const Case& c : cases) {
        ServiceTestBed localBed;
        localBed.login->userId = c.userId;
        localBed.registry->contextId = c.contextId;
        auto local = localBed.makeService();
        localBed.answerJson(std::string(R"({"status":"OK","contextId":")") + c.answered + "\"}");
        local->request("p", {}, HttpMethod::Post, {}, localBed.success("p"));
        localBed.frame();
        EXPECT_EQ(localBed.events, Events{"success p"}) << c.contextId << " / " << c.answered;
        EXPECT_FALSE(local->halt);
    }
}

TEST_F(BaseServiceAnswerTest, a_throwing_hook_is_reported_and_handling_goes_on) {
    // With queueing on, b waits until a is finished instead of replacing it.
    service->queueing = true;
    bed.answerJson(R"({"status":"OK"})");
    bed.answerJson(R"({"status":"OK"})");
    service->onAnswer = [](TestService& s, const Value&) {
        // Neither callback of a is run: the throw comes before dispatchSuccess, and the service
        // does not call the failure callback for it.
        if (s.currentRequest() == "a") throw Error("hook failed");
        s.dispatchSuccess();
    };
    service->request("a", {}, HttpMethod::Post, {}, bed.success("a"), bed.failure("a"));
    service->request("b", {}, HttpMethod::Post, {}, bed.success("b"), bed.failure("b"));
    bed.frame();
    bed.frame();
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    const auto& report = bed.errors->reports[0];
    EXPECT_EQ(report.name, "Error in BaseService call to internalLoadComplete.");
    EXPECT_EQ(report.message, "hook failed");
    EXPECT_FALSE(report.stackTrace.empty());
    EXPECT_EQ(report.details["request"].asString(), "a");
    EXPECT_EQ(bed.events, Events{"success b"}) << "the request was reset and the next one sent";
}

TEST_F(BaseServiceAnswerTest, an_answer_logs_its_arrival_and_counts_its_bytes) {
    std::size_t counted = 0;
    ServiceDependencies deps = bed.dependencies();
    deps.addBytesLoaded = [&](std::size_t n) { counted += n; };
    TestService local(deps);
    bed.answerJson(R"({"status":"OK"})");
    local.request("common/playerData");
    // The clock moves between send and arrival, which gives the 0.042 seconds in the log line; the
    // 15 bytes are the length of {"status":"OK"}.
    bed.clock->advance(42);
    bed.frame();
    EXPECT_EQ(counted, 15u);
    EXPECT_TRUE(bed.log->has("DEBUG [internalLoadComplete] 'common/playerData' 0.042(15b)"));
}

TEST_F(BaseServiceAnswerTest, a_system_notice_reaches_the_trace) {
    bed.answerJson(R"({"status":"OK","systemNotice":"Maintenance at noon"})");
    roundTrip();
    EXPECT_TRUE(bed.trace.contains("WARNING: [SYSTEM NOTICE] Maintenance at noon"));
    EXPECT_TRUE(bed.trace.contains("HTTP response status common/x : application/json"));
    EXPECT_EQ(bed.registry->systemNotice, "");
}

// ---- timing of answers --------------------------------------------------------------------

TEST_F(BaseServiceAnswerTest, an_answer_while_an_error_retry_waits_is_handled_and_nothing_is_sent_again) {
    FakeHttpAnswer slow;
    slow.headers = {{"Content-Type", "application/json"}};
    slow.body = R"({"status":"OK"})";
    slow.delayFrames = 3;
    bed.transport->script(slow);
    service->request("common/claimFreeChips", {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
    // Long enough for the request to time out; the answer is still under way, so it arrives while
    // the retry is pending.
    bed.advance(60000);
    ASSERT_TRUE(service->retryPending());
    for (int i = 0; i < 4; ++i) bed.frame();
    EXPECT_EQ(bed.events, Events{"success p"});
    EXPECT_FALSE(service->retryPending());
    bed.advance(2000);
    EXPECT_EQ(bed.sentCount(), 1u) << "an answered claim is never sent twice";
}

TEST_F(BaseServiceAnswerTest, on_a_device_an_answer_waits_for_the_foreground_without_timing_out) {
    auto activation = std::make_shared<ScriptedActivation>();
    // Starts in the background, so the service hands the arrived answer to whenActive instead of
    // handling it.
    activation->active = false;
    ServiceDependencies deps = bed.dependencies();
    deps.activation = activation;
    TestService local(deps);
    bed.answerJson(R"({"status":"OK"})");
    local.request("common/playerData", {}, HttpMethod::Post, {}, bed.success("p"), bed.failure("p"));
    bed.frame();
    EXPECT_TRUE(local.answers.empty());
    bed.advance(180000);
    EXPECT_EQ(bed.sentCount(), 1u) << "the answered request does not time out while it waits";
    // The answer is handled inside this call, but the success callback waits for the next frame.
    activation->activate();
    EXPECT_EQ(local.answers.size(), 1u);
    bed.frame();
    EXPECT_EQ(bed.events, Events{"success p"});
}

TEST_F(BaseServiceAnswerTest, a_waiting_answer_is_dropped_when_its_request_was_replaced) {
    auto activation = std::make_shared<ScriptedActivation>();
    activation->active = false;
    ServiceDependencies deps = bed.dependencies();
    deps.activation = activation;
    TestService local(deps);
    bed.answerJson(R"({"which":"first"})");
    // b gets no answer, so an entry in answers could come only from the held answer to a.
    bed.answerNever();
    local.request("a", {}, HttpMethod::Post, {}, bed.success("a"));
    bed.frame();
    local.request("b", {}, HttpMethod::Post, {}, bed.success("b"));
    activation->activate();
    EXPECT_TRUE(local.answers.empty());
}

TEST_F(BaseServiceAnswerTest, an_answer_after_its_service_is_gone_does_nothing) {
    auto activation = std::make_shared<ScriptedActivation>();
    activation->active = false;
    ServiceDependencies deps = bed.dependencies();
    deps.activation = activation;
    // Held by a unique_ptr so that the service can be destroyed while the gate still keeps its
    // callback; that callback has to notice that the service is gone.
    auto local = std::make_unique<TestService>(deps);
    bed.answerJson(R"({"status":"OK"})");
    local->request("a", {}, HttpMethod::Post, {}, bed.success("a"));
    bed.frame();
    local.reset();
    activation->activate();
    bed.frame();
    EXPECT_TRUE(bed.events.empty());
}

// ---- records from the answer --------------------------------------------------------------

namespace {

// A player event the server names in its own package.
class RewardArrivedEvent : public PlayerEvent {
    LUMI_RECORD(RewardArrivedEvent)
    int32_t amount = 0;
};

// The record description is built once, on the first call, and returned by reference. Its address
// identifies the class, and the pointer comparison in the test below relies on the same rule for
// PlayerEvent.
const ClassInfo& RewardArrivedEvent::classInfo() {
    static const ClassInfo info = RecordClass<RewardArrivedEvent>("dataModel.event.playerEvents.RewardArrivedEvent")
                                      .extends<PlayerEvent>()
                                      .field("amount", &RewardArrivedEvent::amount)
                                      .build();
    return info;
}

}  // namespace

TEST_F(BaseServiceAnswerTest, player_events_are_mapped_by_their_type_and_handed_to_the_model) {
    // Has to come before the answer, or the last entry would name an unregistered class and be
    // skipped like NoSuchEvent. Nothing here removes the registration again.
    ClassRegistry::shared().add<RewardArrivedEvent>();
    // Types are matched although the server's package differs from the registered one:
    // com.server.event.RewardArrivedEvent finds dataModel.event.playerEvents.RewardArrivedEvent.
    // The unknown type is skipped, so three entries give a queue of two.
    bed.answerJson(R"({"status":"OK","playerEvents":[
        {"_type":"com.server.event.PlayerEvent"},
        {"_type":"com.server.event.NoSuchEvent"},
        {"_type":"com.server.event.RewardArrivedEvent","amount":5}]})");
    roundTrip();
    const auto& queue = bed.playerEvents->queue();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(&queue[0]->reflectedClass(), &PlayerEvent::classInfo());
    auto reward = std::dynamic_pointer_cast<RewardArrivedEvent>(queue[1]);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->amount, 5);
    ASSERT_EQ(service->answers.size(), 1u);
    EXPECT_FALSE(service->answers[0].asObject()->has("playerEvents")) << "the hook finds the field removed";
}

TEST_F(BaseServiceAnswerTest, the_envelope_is_mapped_into_a_response_record) {
    // The minimum 1.0.0 lies below the client's version, so the gate lets the answer through to
    // the hook.
    bed.answerJson(R"({"status":"FAIL","message":"Too fast","contextId":"c","version":"1.2.3",
                       "minimumVersion":"1.0.0","banned":false,"systemNotice":"NONE"})");
    std::shared_ptr<Response> seen;
    // The pointer is copied inside the hook so that the record stays alive and readable after the
    // request is over.
    service->onAnswer = [&](TestService& s, const Value&) { seen = s.response(); };
    roundTrip();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->status, "FAIL");
    EXPECT_EQ(seen->message, "Too fast");
    EXPECT_EQ(seen->contextId, "c");
    EXPECT_EQ(seen->version, "1.2.3");
    ASSERT_TRUE(seen->minimumVersion);
    EXPECT_EQ(seen->minimumVersion->toString(), "1.0.0");
    EXPECT_FALSE(seen->banned);
    EXPECT_EQ(service->status(), "FAIL");
}

TEST_F(BaseServiceAnswerTest, a_disposed_answer_reaches_the_callback_emptied) {
    for (bool dispose : {true, false}) {
        ServiceTestBed localBed;
        auto local = localBed.makeService();
        local->_disposeReponses = dispose;
        localBed.answerJson(R"({"status":"OK","game":{"revision":3},"name":"x"})");
        local->request("staticdata", {}, HttpMethod::Get, {}, localBed.success("p"));
        localBed.frame();
        ASSERT_EQ(localBed.successArgs.size(), 1u);
        // The check runs after the frame and sees the object in its final state: disposal clears
        // the members but leaves the object itself, so a callback that keeps the answer keeps an
        // empty shell.
        const Value& answer = localBed.successArgs[0].at(0);
        ASSERT_TRUE(answer.asObject());
        if (dispose) {
            EXPECT_TRUE(answer["status"].isNull());
            EXPECT_TRUE(answer["game"].isNull());
            EXPECT_TRUE(answer["name"].isNull());
        } else {
            EXPECT_EQ(answer["name"].asString(), "x");
            EXPECT_EQ(answer["game"]["revision"].asInteger(), 3);
        }
    }
}
