/*
 * Drives an ErrorManager with fakes for the poster, statistics, clock, context and renderer, and
 * checks what leaves it. A report is keyed by the hash of its stack: the first one is posted,
 * repeats are counted as statistics, and a post that fails or times out makes the stack postable
 * again. Uncaught exceptions are first turned into a name, message and stack, then take the same
 * path. Tests that expect several posts therefore need a different stack for each, and time moves
 * only when the fake clock is advanced and the timers are polled.
 */
#include "core/error/ErrorManager.h"

#include <gtest/gtest.h>

#include "core/model/ConsoleModel.h"
#include "core/error/IErrorReportContext.h"
#include "core/util/IRenderContextControl.h"
#include "core/error/VTGError.h"
#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/trace/DebugTraceCapture.h"
#include "platform/value/Object.h"
#include "support/FakeErrorReportPoster.h"
#include "support/FakeStatsEventSink.h"

using namespace lumi;
using lumi::testing::FakeErrorReportPoster;
using lumi::testing::FakeStatsEventSink;
using Pairs = ErrorReportPost::Pairs;

namespace {

constexpr const char* kUrl = "https://game.test/common/reportError";

// Answers with whatever the test has put in its members. The throwing switch affects the versions
// alone; the player model and the game can still be asked for.
class FakeContext : public IErrorReportContext {
public:
    std::optional<ReportVersions> versions() const override {
        if (throws) throw std::runtime_error("context gone");
        return shownVersions;
    }
    bool hasPlayerModel() const override { return playerModel; }
    std::optional<int64_t> inGameSpecId() const override { return inGame; }

    std::optional<ReportVersions> shownVersions;
    bool playerModel = false;
    std::optional<int64_t> inGame;
    bool throws = false;
};

class FakeRender : public IRenderContextControl {
public:
    explicit FakeRender(const FakeErrorReportPoster& poster) : poster_(poster) {}
    bool hasContext() const override { return exists; }
    // Stores how many posts had gone out at the moment of disposal, which lets a test check the
    // order of the two and not just that both happened.
    void disposeContext() override { postsWhenDisposed.push_back(poster_.sent.size()); }

    bool exists = true;
    std::vector<std::size_t> postsWhenDisposed;

private:
    const FakeErrorReportPoster& poster_;
};

// A logger that remembers lines, as a developer build could plug in.
class RecordingConsole : public ConsoleModel {
public:
    // A failing console throws before it stores anything, so its history stays as it was.
    void log(std::string_view level, std::string_view message) override {
        if (failing) throw std::runtime_error("console broke");
        lines.push_back(std::string(level) + " " + std::string(message));
    }
    // The oldest line comes first. getConsoleTrace reads from the back.
    const std::vector<std::string>& consoleHistory() const override { return lines; }
    std::vector<std::string> lines;
    bool failing = false;
};

Value object(std::initializer_list<std::pair<const char*, Value>> members) {
    auto o = Object::make();
    for (const auto& [k, v] : members) o->set(k, v);
    return Value(o);
}

}  // namespace

// Not in the anonymous namespace: a recorded stack names exported functions only.
[[gnu::noinline]] void throwDeep(int id) { throw Error("Cannot access a property of a null object", id, "TypeError"); }
[[gnu::noinline]] Error errorMadeElsewhere(const char* message) { return Error(message); }

// The manager starts without statistics, report context or renderer, and it isn't installed as the
// current one. Tests add what they need, so a repeated report is dropped by default.
class ErrorManagerTest : public ::testing::Test {
protected:
    // Also called from inside a test to equip a fresh manager with the same poster and timers.
    void SetUp() override {
        manager->setReportURL(kUrl);
        manager->setDevice("Linux|1280x720");
        manager->setPoster(poster);
        manager->setTimers(timers);
    }

    // Leaves out the console trace, which few tests look at.
    void report(std::string_view name, std::optional<std::string_view> message, std::optional<std::string_view> stack,
                const Value& details = Value::null(), bool forceLog = false) {
        manager->reportClientError(name, message, stack, std::nullopt, details, forceLog);
    }

    FakeClock clock;
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
    std::shared_ptr<FakeErrorReportPoster> poster = std::make_shared<FakeErrorReportPoster>();
    std::shared_ptr<FakeStatsEventSink> stats = std::make_shared<FakeStatsEventSink>();
    std::shared_ptr<FakeContext> context = std::make_shared<FakeContext>();
    std::shared_ptr<ErrorManager> manager = std::make_shared<ErrorManager>();
    DebugTraceCapture trace;
};

// --- the report and its fields ---------------------------------------------------------

TEST_F(ErrorManagerTest, first_report_of_a_trace_is_posted_with_the_standard_fields) {
    manager->reportClientError("IOError", "Error #2032: Stream Error", "abc", "console lines", Value::null());
    ASSERT_EQ(poster->sent.size(), 1u);
    const ErrorReportPost& post = poster->sent[0].report;
    EXPECT_EQ(post.url, kUrl);
    EXPECT_TRUE(post.headers.empty());
    // The order of the fields is compared too. The trace code is the hash of "abc": (97 * 31 + 98)
    // * 31 + 99 = 96354, which is 17862 in hex. The name holds no number, so the code 2032 comes
    // from the message.
    EXPECT_EQ(post.fields, (Pairs{{"trace_code", "17862"},
                                  {"errorname", "IOError"},
                                  {"message", "Error #2032: Stream Error"},
                                  {"code", "2032"},
                                  {"stacktrace", "abc"},
                                  {"consoletrace", "console lines"},
                                  {"device", "Linux|1280x720"}}));
    EXPECT_TRUE(trace.contains("Client error: IOError Error #2032: Stream Error abc console lines"));
}

TEST_F(ErrorManagerTest, without_an_address_reports_go_to_the_trace_only_and_are_not_remembered) {
    manager->setReportURL(std::nullopt);
    manager->setStats(stats);
    report("Boom", "it broke", "abc");
    // Without an address the trace gets the name, message and stack on separate lines and no
    // "Client error: " prefix.
    EXPECT_EQ(trace.lines(), std::vector<std::string>{"Boom\nit broke\nabc"});
    manager->setReportURL("");
    report("Boom", "it broke", "abc");
    EXPECT_TRUE(poster->sent.empty());
    EXPECT_TRUE(stats->samples.empty());

    manager->setReportURL(kUrl);
    // The same stack as in the two reports before. That it is posted now shows that they left no
    // memory of it.
    report("Boom", "it broke", "abc");
    EXPECT_EQ(poster->sent.size(), 1u);
}

TEST_F(ErrorManagerTest, a_repeated_trace_is_counted_not_posted_and_dropped_before_statistics_start) {
    report("Error #1009", "null", "abc");
    report("Error #1009", "null", "abc");  // statistics have not started: dropped
    manager->setStats(stats);
    report("Error #1009", "null", "abc");
    EXPECT_EQ(poster->sent.size(), 1u);
    // Of three equal reports the first was posted and the second dropped, so one sample remains:
    // the trace code as its label and the number from the name as its value.
    EXPECT_EQ(stats->samples, (std::vector<FakeStatsEventSink::Sample>{{"Error", "client_trace", "17862", 1009}}));
    // Each of the three is written to the trace, including the one that was dropped.
    EXPECT_EQ(std::count_if(trace.lines().begin(), trace.lines().end(),
                            [](const std::string& l) { return l.rfind("Client error: ", 0) == 0; }),
              3);
}

TEST_F(ErrorManagerTest, an_empty_stack_is_counted_with_label_zero_unless_forced) {
    manager->setStats(stats);
    report("Tween name already exists.", "", "");
    // An absent stack is treated like an empty one. Neither has a number in its name or message,
    // so both samples carry the value 0.
    report("Reopened", std::nullopt, std::nullopt);
    EXPECT_TRUE(poster->sent.empty());
    EXPECT_EQ(stats->samples, (std::vector<FakeStatsEventSink::Sample>{{"Error", "client_trace", "0", 0},
                                                                       {"Error", "client_trace", "0", 0}}));
    // The force flag gets a report posted even though there is no stack to tell it apart. The
    // absent stack and console trace are sent as empty fields, not left out.
    report("Forced", "m", std::nullopt, Value::null(), true);
    ASSERT_EQ(poster->sent.size(), 1u);
    EXPECT_EQ(poster->field(0, "trace_code"), "0");
    EXPECT_EQ(poster->field(0, "stacktrace"), "");
    EXPECT_EQ(poster->field(0, "consoletrace"), "");
}

TEST_F(ErrorManagerTest, trace_code_is_lower_case_hex_with_a_sign_for_negative_hashes) {
    EXPECT_EQ(ErrorManager::traceCode(96354), "17862");
    EXPECT_EQ(ErrorManager::traceCode(0), "0");
    EXPECT_EQ(ErrorManager::traceCode(-1), "-1");
    // The sign is written in front of the magnitude, not as two's complement: 48879 is beef in
    // hex, so the result is "-beef". For INT32_MIN the magnitude is 2147483648, which no longer
    // fits in an int32_t.
    EXPECT_EQ(ErrorManager::traceCode(-48879), "-beef");
    EXPECT_EQ(ErrorManager::traceCode(INT32_MIN), "-80000000");
    report("n", "m", "polygenelubricants");  // hashes to INT32_MIN
    EXPECT_EQ(poster->field(0, "trace_code"), "-80000000");
}

TEST_F(ErrorManagerTest, code_comes_from_the_name_and_only_then_from_the_message) {
    struct Row {
        const char* name;
        std::optional<std::string_view> message;
        int code;
    };
    // The search goes on past an "Error #" without digits, so the fourth row finds 12. A number
    // too large for an int is held at INT32_MAX and doesn't wrap around.
    const Row rows[] = {
        {"TypeError: Error #1009", "Error #2032", 1009},
        {"IOError", "Error #2032: Stream Error", 2032},
        {"Error #0", "Error #5", 5},  // a zero in the name gives way to the message
        {"Error #x then Error #12", std::nullopt, 12},
        {"IOError", "no number", 0},
        {"IOError", std::nullopt, 0},
        {"Error #99999999999", std::nullopt, INT32_MAX},
    };
    for (const Row& r : rows) EXPECT_EQ(ErrorManager::errorNumber(r.name, r.message), r.code) << r.name;
}

TEST_F(ErrorManagerTest, message_defaults_to_the_name_and_details_add_or_replace_fields) {
    // Each report has a stack of its own, as a repeated one would not be posted. An absent and an
    // empty message both give way to the name.
    report("Named", std::nullopt, "s1");
    report("Named", "", "s2");
    report("Named", "m", "s3", object({{"message", "m2"}, {"extra", "1"}}));
    report("Named", "m", "s4", object({{"n", 5}, {"x", 1.5}, {"b", true}, {"o", object({{"a", 1}})}, {"z", Value::null()}, {"u", Value()}}));
    report("Named", "m", "s5", Value("not an object"));
    ASSERT_EQ(poster->sent.size(), 5u);
    EXPECT_EQ(poster->field(0, "message"), "Named");
    EXPECT_EQ(poster->field(1, "message"), "Named");
    EXPECT_EQ(poster->field(2, "message"), "m2");
    // Seven standard fields plus "extra" make eight. The "message" detail replaces the value in
    // place, at index 2, and adds no second field of that name.
    EXPECT_EQ(poster->sent[2].report.fields.size(), 8u);
    EXPECT_EQ(poster->sent[2].report.fields[2], (std::pair<std::string, std::string>{"message", "m2"}));
    EXPECT_EQ(poster->sent[2].report.fields.back(), (std::pair<std::string, std::string>{"extra", "1"}));
    EXPECT_EQ(poster->field(3, "n"), "5");
    EXPECT_EQ(poster->field(3, "x"), "1.5");
    EXPECT_EQ(poster->field(3, "b"), "true");
    EXPECT_EQ(poster->field(3, "o"), "{\"a\":1}");
    // Null and undefined differ: a null detail is sent as an empty field, an undefined one is not
    // sent at all. Nested objects are sent as JSON text.
    EXPECT_EQ(poster->field(3, "z"), "");
    EXPECT_EQ(poster->field(3, "u"), std::nullopt);
    // Details that are not an object have no member names, so the whole value goes into one field
    // called "details".
    EXPECT_EQ(poster->field(4, "details"), "not an object");
}

TEST_F(ErrorManagerTest, game_spec_id_follows_the_player_model) {
    struct Row {
        bool withContext;
        bool playerModel;
        std::optional<int64_t> inGame;
        std::optional<std::string> field;
    };
    // The field needs both a context and a player model. With a player but no game in progress it
    // is "0", while a game known without a player model is not reported.
    const Row rows[] = {
        {false, false, std::nullopt, std::nullopt},
        {true, false, 12, std::nullopt},
        {true, true, std::nullopt, "0"},
        {true, true, 12, "12"},
    };
    int n = 0;
    for (const Row& r : rows) {
        context->playerModel = r.playerModel;
        context->inGame = r.inGame;
        manager->setReportContext(r.withContext ? std::weak_ptr<IErrorReportContext>(context) : std::weak_ptr<IErrorReportContext>());
        report("n", "m", "stack " + std::to_string(n));
        EXPECT_EQ(poster->field(static_cast<std::size_t>(n), "game_spec_id"), r.field) << n;
        ++n;
    }
}

TEST_F(ErrorManagerTest, version_headers_come_only_with_the_composition_root) {
    manager->setReportContext(context);
    report("n", "m", "s1");
    context->shownVersions = ReportVersions{"1.4.2", std::nullopt};
    report("n", "m", "s2");
    context->shownVersions = ReportVersions{"1.4.2", "318"};
    report("n", "m", "s3");
    // A context that throws costs the report its headers but not the report itself. Before that, a
    // version that isn't set just leaves out its own header.
    context->throws = true;
    report("n", "m", "s4");
    ASSERT_EQ(poster->sent.size(), 4u);
    EXPECT_EQ(poster->sent[0].report.headers, Pairs{});
    EXPECT_EQ(poster->sent[1].report.headers, (Pairs{{"TZC-Client-Version", "1.4.2"}}));
    EXPECT_EQ(poster->sent[2].report.headers, (Pairs{{"TZC-Client-Version", "1.4.2"}, {"TZC-Data-Version", "318"}}));
    EXPECT_EQ(poster->sent[3].report.headers, Pairs{});
}

// --- posts that fail or hang ------------------------------------------------------------

TEST_F(ErrorManagerTest, a_failed_post_forgets_its_trace_and_a_delivered_one_keeps_it) {
    manager->setStats(stats);
    report("n", "m", "abc");
    // The failed answer makes the trace new again, so the next report is posted. After the
    // delivered answer the third report is counted, which gives the single sample.
    poster->answer(0, false);
    report("n", "m", "abc");
    ASSERT_EQ(poster->sent.size(), 2u);
    poster->answer(1, true);
    report("n", "m", "abc");
    EXPECT_EQ(poster->sent.size(), 2u);
    EXPECT_EQ(stats->samples.size(), 1u);
    // Both answers have removed their time-out as well, so no timer is left behind.
    EXPECT_EQ(timers->size(), 0u);
}

TEST_F(ErrorManagerTest, only_one_post_of_a_trace_is_in_flight) {
    manager->setStats(stats);
    report("n", "m", "abc");
    report("n", "m", "abc");
    EXPECT_EQ(poster->sent.size(), 1u);
    EXPECT_EQ(stats->samples.size(), 1u);
}

TEST_F(ErrorManagerTest, a_post_without_an_answer_is_closed_after_thirty_seconds) {
    report("n", "m", "abc");
    // One millisecond short of the limit nothing may happen. The next one reaches 30000 and closes
    // the post.
    clock.advance(29999);
    timers->poll();
    EXPECT_TRUE(poster->cancelled.empty());
    clock.advance(1);
    timers->poll();
    EXPECT_EQ(poster->cancelled, std::vector<IErrorReportPoster::Id>{poster->sent[0].id});

    // The trace may be posted again; a late answer of the closed post changes nothing.
    manager->setStats(stats);
    report("n", "m", "abc");
    ASSERT_EQ(poster->sent.size(), 2u);
    // This answer belongs to the first post. If it were taken for the second, the trace would be
    // forgotten and the report below would be posted a third time.
    poster->answer(0, false);
    report("n", "m", "abc");
    EXPECT_EQ(poster->sent.size(), 2u);
    EXPECT_EQ(stats->samples.size(), 1u);
}

TEST_F(ErrorManagerTest, an_answer_in_time_stops_the_time_out) {
    report("n", "m", "abc");
    poster->answer(0, true);
    // Twice the limit, so a time-out that was still armed would cancel the post here.
    clock.advance(60000);
    timers->poll();
    EXPECT_TRUE(poster->cancelled.empty());
}

TEST_F(ErrorManagerTest, a_post_that_cannot_start_forgets_its_trace) {
    // Fails in two ways: the first call throws, later ones report failure through the callback
    // before post has returned. The manager then hears the outcome before it knows the id of the
    // post.
    class FailingPoster : public IErrorReportPoster {
    public:
        Id post(const ErrorReportPost&, Done done) override {
            ++attempts;
            if (attempts == 1) throw std::runtime_error("no network");
            done(false);  // refused up front, inside the call
            return 1;
        }
        void cancel(Id) override {}
        int attempts = 0;
    };
    auto failing = std::make_shared<FailingPoster>();
    manager->setPoster(failing);
    EXPECT_NO_THROW(report("n", "m", "abc"));
    report("n", "m", "abc");
    report("n", "m", "abc");
    // Each report led to an attempt, so the trace was forgotten after the throw and after the
    // refusal inside the call.
    EXPECT_EQ(failing->attempts, 3);
    EXPECT_EQ(timers->size(), 0u);
    EXPECT_TRUE(trace.contains("Client error report not sent: no network"));

    // An expired poster is a third way to fail. The report is not kept for later, but its trace is
    // forgotten too, so the next one goes out through the working poster.
    manager->setPoster(std::weak_ptr<IErrorReportPoster>());
    report("n", "m", "abc");
    manager->setPoster(poster);
    report("n", "m", "abc");
    EXPECT_EQ(poster->sent.size(), 1u);
}

TEST_F(ErrorManagerTest, a_manager_that_goes_away_closes_its_posts) {
    report("n", "m", "abc");
    // The fixture holds the manager's last strong reference, so this destroys it with a post still
    // open. Poster and timers live on and can be asked what was cleaned up.
    manager.reset();
    EXPECT_EQ(poster->cancelled.size(), 1u);
    EXPECT_EQ(timers->size(), 0u);
    poster->answer(0, true);  // a late answer finds nobody and does no harm
}

// --- uncaught errors --------------------------------------------------------------------

TEST_F(ErrorManagerTest, uncaught_errors_are_described_by_their_kind) {
    struct Row {
        std::exception_ptr error;
        const char* name;
        const char* message;
        const char* stackStart;
    };
    // Standard exceptions give their type as the name and a stack that starts with type and text.
    // A thrown string becomes the name itself. Anything else, and an empty pointer, gets a fixed
    // name.
    const Row rows[] = {
        {std::make_exception_ptr(std::out_of_range("index 9")), "std::out_of_range", "index 9",
         "std::out_of_range: index 9"},
        {std::make_exception_ptr(std::string("boom")), "boom", "No message", "n/a"},
        {std::make_exception_ptr("boom too"), "boom too", "No message", "n/a"},
        {std::make_exception_ptr(42), "unknown exception", "No message", "n/a"},
        {std::exception_ptr(), "null", "No message", "n/a"},
    };
    for (const Row& r : rows) {
        // The rows without a stack all report "n/a". With one manager for the whole table, the
        // second of them would be a repeat and not be posted.
        manager = std::make_shared<ErrorManager>();
        SetUp();
        poster->sent.clear();
        manager->onUncaughtError(r.error);
        ASSERT_EQ(poster->sent.size(), 1u) << r.name;
        EXPECT_EQ(poster->field(0, "errorname"), r.name);
        EXPECT_EQ(poster->field(0, "message"), r.message);
        EXPECT_EQ(poster->field(0, "stacktrace")->rfind(r.stackStart, 0), 0u) << r.name;
    }
    EXPECT_EQ(trace.lines().front(), "[JSConsole] onUncaughtError:");
}

TEST_F(ErrorManagerTest, an_uncaught_project_error_gives_its_stack_and_number_and_a_vtg_error_its_details) {
    try {
        // Really thrown, and from a named function, so that the recorded stack has a frame to look
        // for. The number ends up in front of the message and in the code field.
        throwDeep(1009);
    } catch (...) {
        manager->onUncaughtError(std::current_exception());
    }
    // This error is given no name and is reported as "Error". Its details object becomes posted
    // fields, here spin = 3.
    manager->onUncaughtError(std::make_exception_ptr(VTGError("bad spin", object({{"spin", 3}}))));
    ASSERT_EQ(poster->sent.size(), 2u);
    EXPECT_EQ(poster->field(0, "errorname"), "TypeError");
    EXPECT_EQ(poster->field(0, "message"), "Error #1009: Cannot access a property of a null object");
    EXPECT_EQ(poster->field(0, "code"), "1009");
    EXPECT_NE(poster->field(0, "stacktrace")->find("throwDeep"), std::string::npos);
    EXPECT_EQ(poster->field(1, "errorname"), "Error");
    EXPECT_EQ(poster->field(1, "message"), "bad spin");
    EXPECT_EQ(poster->field(1, "spin"), "3");
    EXPECT_TRUE(trace.contains("TypeError"));
}

TEST_F(ErrorManagerTest, error_3672_disposes_of_the_rendering_context_after_an_uncaught_report_only) {
    auto render = std::make_shared<FakeRender>(*poster);
    manager->setRenderContext(render);
    // The same number in an explicit report leaves the renderer alone. It still counts as a post,
    // which is why the disposal below sees two.
    manager->reportClientError("Error #3672", "explicit", "s1", std::nullopt);
    EXPECT_TRUE(render->postsWhenDisposed.empty());
    manager->onUncaughtError(std::make_exception_ptr(Error("Context lost", 3672)));
    EXPECT_EQ(render->postsWhenDisposed, std::vector<std::size_t>{2});  // after the report went out
    // With no context left the report is still made, but there is nothing to dispose of and the
    // list keeps its one entry.
    render->exists = false;
    manager->onUncaughtError(std::make_exception_ptr(Error("Context lost again", 3672)));
    EXPECT_EQ(render->postsWhenDisposed.size(), 1u);
}

TEST_F(ErrorManagerTest, a_failure_while_gathering_is_traced_and_the_report_still_goes) {
    // The console is not handed to the manager: making one is enough for the manager to write to
    // it. Here that write throws while the report is being put together.
    RecordingConsole console;
    console.failing = true;
    manager->onUncaughtError(std::make_exception_ptr(Error("disk full", 0, "IOError")));
    EXPECT_TRUE(trace.contains("Error handling error (Yo dawg...) console broke"));
    ASSERT_EQ(poster->sent.size(), 1u);
    EXPECT_EQ(poster->field(0, "errorname"), "IOError");
    EXPECT_EQ(poster->field(0, "message"), "disk full");
}

TEST_F(ErrorManagerTest, an_uncaught_error_carries_the_console_trace_while_reporting_asks_for_it) {
    RecordingConsole console;
    manager->onUncaughtError(std::make_exception_ptr(Error("first")));
    // The manager logs the error to the console before it gathers the trace, so the report
    // contains the line about itself.
    EXPECT_EQ(poster->field(0, "consoletrace"), "ERROR Uncaught error Error | first");
    manager->setReportClientErrors(false);
    // Made elsewhere, so that its stack differs from the first one's.
    manager->onUncaughtError(std::make_exception_ptr(errorMadeElsewhere("second")));
    EXPECT_EQ(poster->field(1, "consoletrace"), "");
}

TEST_F(ErrorManagerTest, console_trace_is_the_newest_line_and_up_to_max_older_ones) {
    RecordingConsole console;
    EXPECT_EQ(ErrorManager::getConsoleTrace(nullptr), std::nullopt);
    EXPECT_EQ(ErrorManager::getConsoleTrace(&console), std::nullopt);
    for (int i = 1; i <= 25; ++i) console.lines.push_back(std::string("l").append(std::to_string(i)));
    // The maximum counts the older lines on top of the newest one: 2 gives three lines, 0 still
    // gives one.
    EXPECT_EQ(ErrorManager::getConsoleTrace(&console, 2), "l25\nl24\nl23");
    EXPECT_EQ(ErrorManager::getConsoleTrace(&console, 0), "l25");
    const std::string all = *ErrorManager::getConsoleTrace(&console);
    // The default allows 20 older lines, so 25 lines yield 21 with 20 breaks between them, from
    // l25 down to l5. A maximum beyond the history stops at l1.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 20);
    EXPECT_EQ(all.substr(all.rfind('\n') + 1), "l5");
    EXPECT_EQ(ErrorManager::getConsoleTrace(&console, 100)->substr(ErrorManager::getConsoleTrace(&console, 100)->rfind('\n') + 1), "l1");
}

TEST_F(ErrorManagerTest, the_uncaught_error_hook_reaches_the_current_manager) {
    ErrorManager::setCurrent(manager);
    UncaughtErrors::setHook(ErrorManager::uncaughtErrorHook());
    // The guard returns false when its function has thrown, and the exception goes to the hook
    // instead of to the caller.
    EXPECT_FALSE(UncaughtErrors::runGuarded([] { throw Error("from a listener"); }));
    // The globals are put back before the first ASSERT, which would leave the test early and skip
    // this on a failure.
    UncaughtErrors::setHook(nullptr);
    ErrorManager::setCurrent(nullptr);
    ASSERT_EQ(poster->sent.size(), 1u);
    EXPECT_EQ(poster->field(0, "message"), "from a listener");
    // Clearing the current manager doesn't leave callers without one: current still returns a
    // manager, just not this one.
    EXPECT_NE(&ErrorManager::current(), manager.get());
}
