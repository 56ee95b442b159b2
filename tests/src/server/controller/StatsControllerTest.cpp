/*
 * Drives the statistics service through a test bed with a movable clock and scripted HTTP answers.
 * Samples recorded with event() wait in a queue until a report posts them, on a five-second timer
 * or at once for the Load and Funnel categories. A separate time request gives the latency and the
 * server's time, and only one request of the service may be in flight. Nothing is sent before
 * start(). A test therefore scripts an answer, triggers the request, advances the clock and then
 * runs a frame to deliver the answer.
 */
#include "server/controller/StatsController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/error/ErrorManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "server/model/PlayerModel.h"
#include "src/server/support/SentForm.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi {
namespace {

using testing::formField;
using testing::ServiceTestBed;

// The test bed's clock has to begin at this moment: a sample taken at once is expected at kNow -
// kStart = 10000.
constexpr int64_t kNow = 1'700'000'000'000;
constexpr double kStart = kNow - 10'000;  // the device context started 10 s ago
// Contains percent escapes of its own. The tests expect the flashInfo field to give back exactly
// this text, so posting must not unescape or alter it.
constexpr const char* kCapabilities = "OS=Linux%206.1&R=1280x720&DP=96&V=1.0";

class StatsControllerTest : public ::testing::Test {
protected:
    StatsControllerTest() {
        ErrorManager::setCurrent(errorManager);
        StatsController::Environment environment;
        environment.gameStartTime = kStart;
        environment.capabilities = kCapabilities;
        environment.setServerTime = [this](double ms) { serverTimes.push_back(ms); };
        environment.incrementBootProgress = [this] { ++bootSteps; };
        stats = std::make_unique<StatsController>(bed.dependencies(), environment);
        // Set after the service is built, yet reports carry it as "vantid". The id is therefore
        // read when a report is made and not at construction.
        bed.login->userId = "12345";
    }
    // The service goes first, while the error manager that received its sample sink is still the
    // current one.
    ~StatsControllerTest() override {
        stats.reset();
        ErrorManager::setCurrent(nullptr);
    }

    // Started, with its first time request answered and done.
    void startQuietly() {
        // Scripted before start(), because the time request takes it 50 ms later. The two frames
        // deliver the answer and run what it put off, so a following post is not held back by an
        // open request.
        bed.answerJson("0");
        stats->start(player);
        bed.advance(50);
        bed.frame();
        bed.frame();
        stats->samples();  // the latency sample of that answer stays queued
    }
    std::size_t sentTo(const std::string& path) const {
        std::size_t n = 0;
        // Compares the whole address, and each match adds 1. A request with anything after the
        // path is not counted.
        for (std::size_t i = 0; i < bed.sentCount(); ++i) n += bed.sentUrl(i) == "http://game.test/" + path;
        return n;
    }
    // Needs at least one sent request. With none, the index 0 - 1 would wrap round to a huge
    // number, so callers check the count first.
    std::string lastBody() const { return bed.sentBody(bed.sentCount() - 1); }
    // The samples travel as JSON text inside one form field. The field must be present, since the
    // optional is read without a check.
    Value lastSamples() const { return json::parse(*formField(lastBody(), "samples")).value; }

    ServiceTestBed bed;
    std::shared_ptr<ErrorManager> errorManager = std::make_shared<ErrorManager>();
    PlayerModel player;
    std::vector<double> serverTimes;
    int bootSteps = 0;
    std::unique_ptr<StatsController> stats;
};

TEST_F(StatsControllerTest, values_lose_their_fraction_and_wrap_to_32_bits) {
    // The fraction is cut towards zero, so -3.9 gives -3 and not -4. Values beyond the range wrap
    // by 4294967296: 2147483648 becomes -2147483648 and 4294967297 becomes 1. Not-a-number becomes
    // 0.
    const std::vector<std::pair<double, int32_t>> rows{
        {12.7, 12}, {-3.9, -3}, {2147483647, 2147483647}, {2147483648.0, -2147483648}, {4294967297.0, 1},
        {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& [value, sent] : rows) stats->event(Counter("UI", "touch"), value);
    ASSERT_EQ(stats->samples().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(stats->samples()[i].value, rows[i].second) << rows[i].first;
}

TEST_F(StatsControllerTest, sample_times_count_from_the_start_time_and_never_go_below_zero) {
    // The third argument is the moment of the sample, and without it the clock is read. The three
    // samples lie 10000, -5000 and 250 ms from the start, and the negative one is raised to 0.
    stats->event(Counter("UI", "a"), 1);                 // now
    stats->event(Counter("UI", "b"), 1, kStart - 5000);  // before the start
    stats->event(Counter("UI", "c"), 1, kStart + 250);
    // Affects only later samples. The three already queued keep the times worked out when they
    // were recorded.
    stats->setStartTime(kNow - 1000);
    stats->event(Counter("UI", "d"), 1);
    ASSERT_EQ(stats->samples().size(), 4u);
    EXPECT_EQ(stats->samples()[0].time, 10000);
    EXPECT_EQ(stats->samples()[1].time, 0);
    EXPECT_EQ(stats->samples()[2].time, 250);
    EXPECT_EQ(stats->samples()[3].time, 1000) << "the setter replaces the named start time";
    EXPECT_EQ(stats->elapsedSinceLaunch(), 1000);
    // A start 60 s in the future would give -60000.
    stats->setStartTime(kNow + 60'000);
    EXPECT_EQ(stats->elapsedSinceLaunch(), 0) << "never below 0";
}

TEST_F(StatsControllerTest, without_a_named_start_time_the_service_counts_from_its_construction) {
    bed.clock->advance(700);
    // With an empty environment the start is the clock's time at construction. The 700 ms before
    // it do not count and the 300 ms after it do.
    StatsController fresh(bed.dependencies(), {});
    bed.clock->advance(300);
    EXPECT_EQ(fresh.elapsedSinceLaunch(), 300);
}

TEST_F(StatsControllerTest, nothing_is_posted_before_start_and_earlier_samples_go_with_the_first_report) {
    // The arguments after the name are the value, the moment, the report flag and the sample rate.
    // A moment of 0 stands for now, which is why this sample is later expected at 10000 and not at
    // 0.
    stats->event(IStatsController::LOAD_FUNNEL_STATIC_DATA, 1234, 0, false, 1);
    stats->event(Counter("Client", "backgrounded"));
    // Long enough for many five-second reports, had the timers been running.
    bed.advance(60'000);
    bed.frame();
    EXPECT_EQ(bed.sentCount(), 0u) << "not even on the timers, which are not running";

    bed.answerJson("1700000000000");
    stats->start(player);
    EXPECT_EQ(bed.sentCount(), 0u);
    bed.advance(49);
    EXPECT_EQ(bed.sentCount(), 0u);
    bed.advance(1);
    ASSERT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(bed.sentUrl(0), "http://game.test/time") << "the time is asked 50 ms after the start";
    bed.frame();
    bed.frame();

    bed.answerJson(R"({"status":"OK"})");
    // The report timer counts from start(), and 50 ms of its first 5000 have already passed. This
    // lands exactly on the first tick.
    bed.advance(5000 - 50);
    ASSERT_EQ(sentTo("common/stats"), 1u);
    const std::string body = lastBody();
    EXPECT_EQ(formField(body, "vantid"), std::optional<std::string>("12345"));
    EXPECT_EQ(formField(body, "flashInfo"), std::optional<std::string>(kCapabilities)) << "every timer report carries it";
    const Value samples = lastSamples();
    ASSERT_EQ(samples.asArray()->size(), 3u) << "the two early samples and the latency, oldest first";
    const Value& first = samples[0];
    EXPECT_EQ(json::write(first["key"]),
              R"({"category":"Load","action":"funnel","label":"static_data","qualifier":null,"type":"timer"})");
    // Still the time of recording, although more than a minute passed before the post.
    EXPECT_EQ(first["time"].asNumber(), 10000);
    EXPECT_EQ(first["value"].asNumber(), 1234);
    EXPECT_EQ(first["sampleRate"].asNumber(), 1);
    EXPECT_EQ(samples[1]["key"]["action"].asString(), "backgrounded");
    EXPECT_EQ(samples[2]["key"]["action"].asString(), "latency");
    EXPECT_TRUE(stats->samples().empty());
}

TEST_F(StatsControllerTest, load_and_funnel_samples_report_at_once_with_the_device_description_only_when_flagged) {
    startQuietly();
    struct Case {
        const char* label;
        Counter counter;
        bool first;
        bool posts;
        bool flashInfo;
    };
    // The category decides whether a sample posts at once, and the flag only adds the device
    // description to such a post. So a flagged UI sample stays in the queue and sends nothing.
    const Case cases[] = {
        {"Load", Counter("Load", "interactive"), false, true, false},
        {"Funnel, flagged", Counter("Funnel", "ftue", "app_interactive"), true, true, true},
        {"another category, flagged", Counter("UI", "touch"), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::size_t before = bed.sentCount();
        bed.answerJson(R"({"status":"OK"})");
        // No time passes between this call and the check, so the post must go out inside event()
        // itself.
        stats->event(c.counter, 1, 0, c.first);
        EXPECT_EQ(bed.sentCount(), before + (c.posts ? 1 : 0));
        if (c.posts) {
            EXPECT_EQ(formField(lastBody(), "flashInfo").has_value(), c.flashInfo);
        }
        // Finishes the post before the next case. A request still open would hold the next one
        // back and spoil its count.
        bed.frame();
        bed.frame();
    }
}

TEST_F(StatsControllerTest, a_sample_recorded_while_a_post_is_in_flight_waits_for_the_next_report) {
    startQuietly();
    // Leaves the first post open. A Funnel sample would normally post at once, but here it can
    // only wait in the queue.
    bed.answerNever();
    stats->event(Counter("Load", "interactive"));
    ASSERT_EQ(sentTo("common/stats"), 1u);
    stats->event(Counter("Funnel", "ftue", "show_lobby"));
    EXPECT_EQ(sentTo("common/stats"), 1u) << "one request of the service at a time";
    EXPECT_EQ(stats->samples().size(), 1u);
    stats->abort();  // the first post is done with
    bed.answerJson(R"({"status":"OK"})");
    // abort() frees the service without sending what waits. The sample goes with the next timer
    // report, and being at index 0 it also shows that the first sample is not sent again.
    bed.advance(5000);
    ASSERT_EQ(sentTo("common/stats"), 2u);
    EXPECT_EQ(lastSamples()[0]["key"]["label"].asString(), "show_lobby");
}

TEST_F(StatsControllerTest, a_report_with_an_empty_queue_sends_nothing_and_with_reporting_off_empties_the_queue) {
    startQuietly();
    bed.answerJson(R"({"status":"OK"})");
    bed.advance(5000);
    bed.frame();
    bed.frame();
    const std::size_t afterFirst = bed.sentCount();  // the latency sample went
    bed.advance(5000);
    EXPECT_EQ(bed.sentCount(), afterFirst) << "an empty queue is not posted, not even on the timer";

    // With reporting off, neither the immediate Load report nor the timer sends anything. The
    // samples are still thrown away, so the queue cannot grow without end.
    stats->enableReporting = false;
    stats->event(Counter("Load", "interactive"));
    stats->event(Counter("UI", "touch"));
    bed.advance(5000);
    EXPECT_EQ(bed.sentCount(), afterFirst);
    EXPECT_TRUE(stats->samples().empty());
}

TEST_F(StatsControllerTest, a_post_refused_by_the_halted_service_keeps_the_newest_1000_samples) {
    startQuietly();
    stats->halt = true;
    // UI samples do not post at once, so the timer makes the first attempt. Together with the
    // latency sample left by startQuietly() there are 1201, and the oldest 201 are dropped: the
    // latency sample and labels 0 to 199. Labels 200 to 1199 remain.
    for (int i = 0; i < 1200; ++i) stats->event(Counter("UI", "touch", std::to_string(i)));
    bed.advance(5000);
    EXPECT_EQ(sentTo("common/stats"), 0u);
    ASSERT_EQ(stats->samples().size(), 1000u);
    EXPECT_EQ(stats->samples().front().key.label, std::optional<std::string>("200"));
    EXPECT_EQ(stats->samples().back().key.label, std::optional<std::string>("1199"));

    // Lifts the halt, so the next tick can send what was kept. A refused post keeps its samples,
    // while one that was sent and then lost does not get them back, and the loss does not halt the
    // service again.
    bed.registry->startAllServices();
    bed.answerTransportError();
    bed.advance(5000);
    EXPECT_EQ(sentTo("common/stats"), 1u);
    EXPECT_TRUE(stats->samples().empty()) << "a post that went out empties the queue, whatever becomes of it";
    bed.frame();
    EXPECT_FALSE(stats->isProcessing()) << "its loss ends it quietly";
    EXPECT_FALSE(stats->halt);
    EXPECT_TRUE(bed.errors->reports.empty());
    EXPECT_FALSE(bed.log->mentions("[urlRequest] http://game.test/common/stats")) << "its traffic is not logged";
}

TEST_F(StatsControllerTest, the_time_answer_gives_the_latency_and_the_servers_time) {
    bed.answerJson("1700000000000");
    stats->start(player);
    bed.advance(50);  // sent now
    // Moves the clock alone, so the answer arrives 200 ms after the request. The latency is half
    // of that round trip, 100.
    bed.clock->advance(200);
    bed.frame();
    EXPECT_EQ(stats->latency(), 100);
    ASSERT_FALSE(stats->samples().empty());
    EXPECT_EQ(stats->samples().back().key, Counter("Client", "latency"));
    EXPECT_EQ(stats->samples().back().value, 100);
    EXPECT_EQ(serverTimes, std::vector<double>{1700000000000});
    EXPECT_EQ(bootSteps, 1);

    // A minute on, the report goes first and holds the time request back; its answer, more
    // than 60 s after the last time request, asks for the time on the next frame.
    bed.answerJson(R"({"status":"OK"})");
    // Answers are used in the order the requests go out: the report takes the first one and the
    // delayed time request takes this one.
    bed.answerJson("1700000060000");
    bed.advance(60'000);
    EXPECT_EQ(sentTo("time"), 1u);
    // The two halves of a frame are run apart here, to check the state between the arrival of the
    // answer and the calls it put off.
    bed.http->poll();
    EXPECT_EQ(sentTo("time"), 1u) << "not inside the answer";
    bed.runDelayedCalls();
    EXPECT_EQ(sentTo("time"), 2u);
    bed.frame();
    EXPECT_EQ(serverTimes.size(), 2u);
    EXPECT_EQ(bootSteps, 1) << "only the first answer advances the boot progress";
}

TEST_F(StatsControllerTest, a_time_answer_that_is_not_a_bare_number_does_not_reach_the_scheduler) {
    // Only plain digits count as a time. Text that a number parser could accept, such as "1.7e12"
    // or "-5", is refused like a word, and so is a number in quotes.
    for (const char* answer : {"soon", "1.7e12", "-5", "\"1700000000000\"", ""}) {
        SCOPED_TRACE(answer);
        // Emptied in each round, so that the message found at the end belongs to this answer and
        // not to the one before.
        bed.trace.clear();
        StatsController::Environment environment;
        environment.setServerTime = [this](double ms) { serverTimes.push_back(ms); };
        int steps = 0;
        environment.incrementBootProgress = [&] { ++steps; };
        // A new service for each answer, since only the first answer of a service advances the
        // boot progress.
        StatsController fresh(bed.dependencies(), environment);
        bed.answerJson(answer);
        fresh.start(player);
        bed.advance(50);
        bed.clock->advance(40);
        bed.frame();
        EXPECT_TRUE(serverTimes.empty());
        EXPECT_EQ(steps, 1) << "the first answer still counts";
        // Half of the 40 ms round trip: the latency is measured even when the text of the answer
        // is refused.
        EXPECT_EQ(fresh.latency(), 20);
        ASSERT_FALSE(fresh.samples().empty());
        EXPECT_EQ(fresh.samples().back().key, Counter("Client", "latency"));
        EXPECT_TRUE(bed.trace.contains("not a number"));
    }
    EXPECT_TRUE(bed.errors->reports.empty());
}

TEST_F(StatsControllerTest, a_time_request_waits_for_a_post_in_flight) {
    bed.answerNever();
    stats->start(player);
    stats->event(Counter("Load", "interactive"));  // the post goes first
    bed.advance(50);
    EXPECT_EQ(sentTo("time"), 0u) << "skipped while the post is in flight";
    // Covers twelve report periods of five seconds. The open post blocks them all, as well as any
    // time request.
    bed.advance(60'000);
    EXPECT_EQ(sentTo("time"), 0u);
    EXPECT_EQ(sentTo("common/stats"), 1u) << "nor does the report timer post beside it";
}

TEST_F(StatsControllerTest, a_first_time_player_records_the_start_of_statistics_with_the_device_description) {
    player.ftue = true;
    bed.answerJson(R"({"status":"OK"})");
    // start() itself records and posts this sample, with no timer involved, so the flag on the
    // player has to be set beforehand.
    stats->start(player);
    ASSERT_EQ(sentTo("common/stats"), 1u);
    EXPECT_EQ(formField(lastBody(), "flashInfo"), std::optional<std::string>(kCapabilities));
    const Value samples = lastSamples();
    EXPECT_EQ(json::write(samples[0]["key"]),
              R"({"category":"Funnel","action":"ftue","label":"stats_initialized","qualifier":null,"type":"counter"})");
    EXPECT_EQ(samples[0]["value"].asNumber(), 1);
    // Placed at the start time itself. A sample taken now would read 10000.
    EXPECT_EQ(samples[0]["time"].asNumber(), 0);
}

TEST_F(StatsControllerTest, start_runs_once_and_hands_the_error_manager_its_sample_sink) {
    errorManager->setReportURL("http://game.test/common/reportError");
    errorManager->reportClientError("Tween name already exists.", std::nullopt, std::nullopt, std::nullopt);
    EXPECT_TRUE(stats->samples().empty()) << "before start such reports are dropped";
    startQuietly();
    const std::size_t timers = bed.timers->size();
    stats->start(player);
    EXPECT_EQ(bed.timers->size(), timers) << "a second start starts nothing";
    const std::size_t before = stats->samples().size();
    errorManager->reportClientError("Reopened", "Reopened", "", std::nullopt);
    // Exactly one more sample: the second start() did not make the manager deliver a report twice.
    ASSERT_EQ(stats->samples().size(), before + 1);
    EXPECT_EQ(stats->samples().back().key, Counter("Error", "client_trace", "0"));
}

TEST_F(StatsControllerTest, the_instance_is_the_service_constructed_last) {
    EXPECT_EQ(StatsController::instance(), stats.get());
    {
        // The constructor puts the new service in place as the instance and its destructor brings
        // back the one before. The inner block ends its life early to show both.
        StatsController later(bed.dependencies(), {});
        EXPECT_EQ(StatsController::instance(), &later);
        EXPECT_EQ(IStatsController::instance(), &later);
    }
    EXPECT_EQ(StatsController::instance(), stats.get());
}

TEST_F(StatsControllerTest, control_counters_record_touches_and_long_hovers_until_the_control_leaves) {
    auto control = std::make_shared<Sprite>();
    BaseSignal removed("removed");
    // The signal is what ends the counting. The last two names become the label and the qualifier
    // of each sample.
    stats->setupControlCounters(control, "spinButton", removed, std::string("controlBar"));
    // Sends one touch with a fixed id, so that successive calls look like the same pointer moving
    // through its phases.
    auto touchOf = [&](TouchPhase phase) {
        Touch t(1, phase, Point{1, 1});
        t.setTarget(control);
        TouchEvent e({t});
        control->dispatchEvent(e);
    };
    auto countOf = [&](const char* action) {
        return std::count_if(stats->samples().begin(), stats->samples().end(),
                             [&](const Sample& s) { return s.key == Counter("UI", action, "spinButton", "controlBar"); });
    };
    // A press and its release together make one touch sample, not two.
    touchOf(TouchPhase::Began);
    touchOf(TouchPhase::Ended);
    EXPECT_EQ(countOf("touch"), 1);

    touchOf(TouchPhase::Hover);
    // One millisecond short of the two seconds a hover needs. With the 10 ms after the pointer
    // leaves, 2009 ms pass in all, so a timer that was not cancelled would have counted.
    bed.advance(1999);
    {
        TouchEvent left({});  // the pointer left: the control hears once more, without it
        control->dispatchEvent(left);
    }
    bed.advance(10);
    EXPECT_EQ(countOf("hover"), 0) << "a hover that ends earlier counts nothing";
    // The second hover event belongs to the same stay. It must not start a second timer, or two
    // seconds later the count would be 2.
    touchOf(TouchPhase::Hover);
    touchOf(TouchPhase::Hover);
    bed.advance(2000);
    EXPECT_EQ(countOf("hover"), 1);

    // A hover is pending when the control goes. Both counts staying at 1 shows that its timer was
    // cancelled and that the later touch was no longer heard.
    touchOf(TouchPhase::Hover);
    removed.dispatch(ValueList{});
    bed.advance(2000);
    touchOf(TouchPhase::Ended);
    EXPECT_EQ(countOf("hover"), 1);
    EXPECT_EQ(countOf("touch"), 1);
}

}  // namespace
}  // namespace lumi
