/*
 * Drives a counting engine through a hand-advanced clock and checks which step a new target picks,
 * which values it reports, when it completes and which sounds play. A target flows through one
 * path: the running count is finished, the ratio (target minus shown value, divided by the bet)
 * picks a step, the step gives duration and sound, and clock advances move the value to the
 * target. The engine, a sound log, the reported values and a completion counter are shared by the
 * fixture. Later tests cover callbacks that start another count or destroy the engine while it is
 * still inside one of its own calls.
 */
#include "controls/layout/extensions/BangUp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonReader.h"
#include "platform/tween/TweenClock.h"
#include "src/controls/support/CountSounds.h"

namespace lumi {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Out of order on purpose: the walk goes by duration.
constexpr const char* kSteps = R"([
    {"soundGroup": "Big", "percentageOfBet": 10, "duration": 3},
    {"soundGroup": "Small", "percentageOfBet": 2, "duration": 1},
    {"soundGroup": "Mid", "percentageOfBet": 5, "duration": 2}])";

Value steps(const char* json) { return json::parse(json).value; }

// The callbacks only append to shown and bump completions, so a test can clear shown after its
// set-up and compare what follows. Tests that need their own callbacks replace these or build a
// separate engine on the same clock.
class BangUpTest : public ::testing::Test {
protected:
    BangUpTest() {
        engine.setSoundManager(sounds.manager);
        engine.setOnValueChange([this](double v) { shown.push_back(v); });
        engine.setOnComplete([this] { ++completions; });
    }
    // Splits s into equal clock steps: seconds(1, 2) advances 0.5 twice, so a count can report a
    // value in between. With one frame the whole time passes in a single step.
    void seconds(double s, int frames = 1) {
        for (int i = 0; i < frames; ++i) clock.advance(s / frames);
    }

    // The engine keeps to this clock and sound manager, so both are declared before it: members
    // are built in order and destroyed in reverse, which lets the engine go first.
    TweenClock clock;
    testing::CountSounds sounds;
    BangUp engine{clock};
    std::vector<double> shown;
    int completions = 0;
};

TEST_F(BangUpTest, the_step_is_the_first_by_duration_whose_bound_lies_above_the_ratio_to_the_bet) {
    struct Row {
        const char* name;
        const char* steps;
        std::optional<double> bet;    // none: no provider
        std::optional<double> start;  // none: nothing shown yet
        double target;
        const char* sound;  // nullptr: none
        double duration;
    };
    // With a bet of 10, going from 100 to 70 gives ratio -3. That is not below -5, so Small is
    // passed over, but it is below 0, so Mid is chosen: a fall does not simply mean the shortest
    // step.
    const char* downSteps = R"([{"soundGroup": "Small", "percentageOfBet": -5, "duration": 1},
                                {"soundGroup": "Mid", "percentageOfBet": 0, "duration": 2}])";
    // Sorted by duration, Small with bound 5 comes first and ratio 1 already lies below it. A walk
    // sorted by bound would meet Mid with bound 2 first and count for 2 seconds.
    const char* byDuration = R"([{"soundGroup": "Mid", "percentageOfBet": 2, "duration": 2},
                                 {"soundGroup": "Small", "percentageOfBet": 5, "duration": 1}])";
    // Bounds are strict: from 100 to 120 at bet 10 the ratio is 2, which is not below 2, so Mid is
    // taken. When no bound matches, the last step serves. Bet 0 follows from floating-point
    // division: a rise gives infinity and no change gives not a number, neither below a bound, so
    // Big; a fall gives minus infinity, so Small. With nothing shown yet, the longest step is
    // taken as well.
    const Row rows[] = {
        {"ratio 1", kSteps, 10, 100, 110, "Small", 1},
        {"ratio exactly on a bound goes on", kSteps, 10, 100, 120, "Mid", 2},
        {"just under the last bound", kSteps, 10, 100, 199.9, "Big", 3},
        {"ratio on the last bound", kSteps, 10, 100, 200, "Big", 3},
        {"above every bound: the longest", kSteps, 10, 100, 600, "Big", 3},
        {"a target equal to the value: ratio 0", kSteps, 10, 100, 100, "Small", 1},
        {"a count down: the shortest", kSteps, 10, 100, 70, "Small", 1},
        {"a count down below the shortest bound", downSteps, 10, 100, 70, "Mid", 2},
        {"walked by duration, not by bound", byDuration, 1, 0, 1, "Small", 1},
        {"no provider: bet 1", kSteps, std::nullopt, 100, 101, "Small", 1},
        {"no provider: bet 1, ratio 5", kSteps, std::nullopt, 100, 105, "Big", 3},
        {"bet 0 and a rise", kSteps, 0, 100, 101, "Big", 3},
        {"bet 0 and no change", kSteps, 0, 100, 100, "Big", 3},
        {"bet 0 and a fall", kSteps, 0, 100, 99, "Small", 1},
        {"nothing shown yet", kSteps, 10, std::nullopt, 10, "Big", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh recorder and engine for each row keep the loads of one row out of the next. The
        // clock is shared but not advanced here, since the choice is made inside setTarget.
        testing::CountSounds rowSounds;
        BangUp e(clock);
        e.setSoundManager(rowSounds.manager);
        e.setBangups(steps(row.steps));
        // An unset optional skips the call altogether, so the row tests an engine without a
        // provider or without a shown value, not one that was given a zero.
        if (row.bet) e.setTotalBetAmountProvider([bet = *row.bet] { return bet; });
        if (row.start) e.force(*row.start);
        e.setTarget(row.target);
        EXPECT_EQ(e.duration(), row.duration);
        EXPECT_EQ(e.currentSound(), row.sound ? std::optional<std::string>(row.sound) : std::nullopt);
        const std::string url = std::string("sfx/") + (row.sound[0] == 'S' ? "small" : row.sound[0] == 'M' ? "mid" : "big") + ".mp3";
        EXPECT_EQ(rowSounds.loads, (std::vector<std::string>{url, "sfx/intro.mp3"})) << "the step's sound, then the intro";
    }
}

TEST_F(BangUpTest, steps_missing_their_keys_sort_last_and_never_match_by_ratio) {
    // Sorting gives the soundless step at 0.5, then Small and Big at 1 in their written order,
    // then Mid, which has no duration. A missing bound is held as not a number, and no ratio
    // compares as below that.
    engine.setBangups(steps(R"([{"soundGroup": "Mid"}, {"soundGroup": "Small", "percentageOfBet": 2, "duration": 1},
                                {"percentageOfBet": 100, "duration": 0.5}, {"soundGroup": "Big", "duration": 1}])"));
    ASSERT_EQ(engine.steps().size(), 4u);
    EXPECT_EQ(engine.steps()[0].duration, 0.5);
    EXPECT_EQ(engine.steps()[0].soundGroup, std::nullopt) << "a missing sound stays unset";
    EXPECT_EQ(engine.steps()[1].soundGroup, "Small") << "equal durations keep their order";
    EXPECT_EQ(engine.steps()[2].soundGroup, "Big");
    EXPECT_TRUE(std::isnan(engine.steps()[2].percentageOfBet));
    EXPECT_EQ(engine.steps()[3].soundGroup, "Mid") << "no duration: last";

    // Ratio 50: the soundless step's bound matches first; nothing plays.
    engine.force(0);
    engine.setTarget(50);
    EXPECT_EQ(engine.duration(), 0.5);
    EXPECT_EQ(engine.currentSound(), std::nullopt);
    EXPECT_TRUE(sounds.loads.empty());
}

TEST_F(BangUpTest, a_step_without_a_length_ends_its_count_at_once) {
    // The bet counts as 1, so the ratio is 500. It is above Small's bound and Big has none, so Big
    // is taken as the last step. It has no duration either, so setTarget jumps to 500 and
    // completes without a clock advance, while its sound still starts.
    engine.setBangups(steps(R"([{"soundGroup": "Small", "percentageOfBet": 2, "duration": 1}, {"soundGroup": "Big"}])"));
    engine.force(0);
    engine.setTarget(500);
    EXPECT_EQ(engine.value(), 500);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_EQ(engine.currentSound(), "Big");
}

TEST_F(BangUpTest, without_steps_or_sounds_the_count_is_silent) {
    engine.setDuration(2);
    engine.force(0);
    engine.setTarget(10);
    EXPECT_EQ(engine.duration(), 2) << "no steps: the duration last written";
    EXPECT_TRUE(sounds.loads.empty());

    engine.setBangups(steps(kSteps));
    engine.setSoundManager(nullptr);
    // The count to 10 is still running and is finished first, so the ratio is 100 minus 10, that
    // is 90, past every bound: the 3 second step replaces the duration of 2 written earlier.
    engine.setTarget(100);
    EXPECT_EQ(engine.duration(), 3) << "the duration is chosen without sounds";
    EXPECT_EQ(engine.currentSound(), std::nullopt);

    engine.setSoundManager(sounds.manager);
    engine.setBangups(steps(R"([{"soundGroup": "Unknown", "percentageOfBet": 2, "duration": 1}])"));
    // Repeating the target finishes the count at 100 and gives ratio 0, which picks the unknown
    // group. The loads were empty until now because the earlier counts had no steps or no manager.
    engine.setTarget(100);
    EXPECT_EQ(engine.currentSound(), std::nullopt) << "a group the manager lacks starts nothing";
    EXPECT_EQ(sounds.loads, std::vector<std::string>{"sfx/intro.mp3"}) << "the intro plays all the same";

    engine.setBangups(Value::null());
    EXPECT_TRUE(engine.steps().empty());
}

TEST_F(BangUpTest, a_count_is_linear_and_ends_exactly_on_its_target) {
    engine.force(1.1);  // a count down
    shown.clear();
    engine.setDuration(2);
    engine.setTarget(0.3);
    EXPECT_TRUE(engine.isPlaying());
    // Halfway from 1.1 to 0.3 is 0.7. The last advance must land on 0.3 itself, hence the exact
    // comparison below: adding up fractions of the distance could leave a rounding error.
    seconds(1);
    EXPECT_DOUBLE_EQ(engine.value(), 0.7);
    EXPECT_EQ(completions, 0);
    seconds(0.5);
    EXPECT_EQ(completions, 0);
    seconds(0.5);
    EXPECT_EQ(engine.value(), 0.3) << "not the sum of its parts";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(engine.isPlaying());
    seconds(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(shown.size(), 3u) << "one report per changed value";

    // Down, from nothing shown.
    BangUp fresh(clock);
    std::vector<double> values;
    fresh.setOnValueChange([&](double v) { values.push_back(v); });
    fresh.setDuration(1);
    fresh.setTarget(-10);
    seconds(0.5);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), -5) << "a count from nothing shown starts at 0";
}

TEST_F(BangUpTest, a_new_target_finishes_the_running_count_and_counts_on_from_its_target) {
    engine.setBangups(steps(kSteps));
    engine.force(0);
    engine.setTarget(1);  // Small, 1 s
    seconds(0.5);
    EXPECT_EQ(sounds.playing(), (std::vector<std::string>{"Small", "bangupIntro"}));
    // The order matters: the first count is completed at 1, and only then is the ratio taken, (101
    // - 1) / 1 = 100. Halfway through Big's 3 seconds the value is 1 + 100 / 2 = 51; starting from
    // the interrupted 0.5 would give 50.75.
    engine.setTarget(101);  // ratio 100 from 1: Big
    EXPECT_EQ(completions, 1) << "the first count reported its end";
    EXPECT_EQ(sounds.playing(), (std::vector<std::string>{"bangupIntro", "Big", "bangupIntro"}))
        << "its sound stopped, never the intro";
    seconds(1.5);
    EXPECT_DOUBLE_EQ(engine.value(), 51) << "the new count started from the first one's target";
    EXPECT_EQ(engine.target(), 101);
}

TEST_F(BangUpTest, zero_length_and_unchanged_targets_still_report_their_end) {
    engine.force(10);
    shown.clear();
    engine.setTarget(20);
    EXPECT_EQ(engine.value(), 20) << "duration 0: at once";
    EXPECT_EQ(completions, 1);

    engine.setBangups(steps(kSteps));
    // The target equals the shown value, yet ratio 0 lies below Small's bound 2, so a full 1
    // second count runs. A caller waiting for completion gets it, though no value is reported.
    engine.setTarget(20);
    EXPECT_EQ(engine.currentSound(), "Small") << "ratio 0 plays its step";
    EXPECT_TRUE(engine.isPlaying());
    seconds(1);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(shown, std::vector<double>{20}) << "the value never changed";
}

TEST_F(BangUpTest, quick_finish_and_force_report_only_a_running_count) {
    engine.setBangups(steps(kSteps));
    engine.force(0);
    engine.setTarget(1);
    seconds(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.currentSound(), "Small") << "the sound outlives the natural end";
    engine.quickBang();
    EXPECT_EQ(completions, 1) << "idle: nothing to report";
    EXPECT_EQ(engine.currentSound(), std::nullopt);
    EXPECT_EQ(sounds.playing(), std::vector<std::string>{"bangupIntro"});

    shown.clear();
    engine.force(1);
    EXPECT_TRUE(shown.empty()) << "the amount already shown";
    EXPECT_EQ(completions, 1);

    // From 1 to 3 the ratio is exactly 2, so Mid runs for 2 seconds and quickBang cuts it short at
    // 0.5.
    engine.setTarget(3);  // Mid
    seconds(0.5);
    engine.quickBang();
    EXPECT_EQ(engine.value(), 3);
    EXPECT_EQ(completions, 2);
    engine.setTarget(100);
    engine.force(7);
    EXPECT_EQ(completions, 3) << "forcing ends a running count";
    EXPECT_EQ(engine.value(), 7);
    EXPECT_EQ(engine.target(), 7);
    EXPECT_EQ(engine.currentSound(), std::nullopt);
}

TEST_F(BangUpTest, pausing_holds_the_count_and_its_sound) {
    engine.setBangups(steps(kSteps));
    engine.force(0);
    engine.setTarget(3);  // Mid, 2 s
    seconds(1);
    engine.setPaused(true);
    EXPECT_FALSE(engine.isPlaying());
    // A second pause in the same state must not reach the sound manager again. The 5 seconds that
    // follow are lost to the count, which resumes at 1.5 and needs only its remaining second.
    engine.setPaused(true);
    seconds(5);
    EXPECT_DOUBLE_EQ(engine.value(), 1.5);
    EXPECT_EQ(completions, 0);
    engine.setPaused(false);
    EXPECT_TRUE(engine.isPlaying());
    seconds(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sounds.pauses, (std::vector<std::string>{"(Mid, true)", "(Mid, false)"})) << "once each, by id";

    // A lingering sound without a manager, and a manager without a sound.
    engine.setSoundManager(nullptr);
    engine.setPaused(true);
    engine.setPaused(false);
    engine.setSoundManager(sounds.manager);
    engine.quickBang();
    engine.setPaused(true);
    EXPECT_EQ(sounds.pauses.size(), 2u);
}

TEST_F(BangUpTest, only_a_different_value_is_reported) {
    engine.setValue(5);
    engine.setValue(5);
    engine.setValue(kNaN);
    engine.setValue(kNaN);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(std::isnan(shown[1]) && std::isnan(shown[2])) << "not a number always differs";
}

TEST_F(BangUpTest, a_completion_handler_may_start_the_next_count_or_drop_the_engine) {
    std::vector<double> next = {20, 30};
    engine.setDuration(1);
    // The next target is taken out of the list before setTarget is called, because a count of no
    // length would run this handler again from inside that call.
    engine.setOnComplete([&] {
        ++completions;
        if (next.empty()) return;
        const double target = next.front();
        next.erase(next.begin());
        engine.setTarget(target);
    });
    engine.force(0);
    engine.setTarget(10);
    seconds(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(engine.isPlaying()) << "the handler's count runs";
    // Finishing the count to 20 runs the handler, which starts the one to 30. The outer call must
    // notice this and give up its own 99, or it would overwrite a request made after it.
    engine.setTarget(99);
    EXPECT_EQ(completions, 2) << "the handler's count ended";
    EXPECT_EQ(engine.target(), 30) << "and the count it started, the later request, stands";
    seconds(1);
    EXPECT_EQ(engine.value(), 30);

    // The same inside a forced amount, the handler's count keeping its sound.
    engine.setBangups(steps(kSteps));
    next = {40};
    engine.setTarget(31);
    // The count to 31 ends at its target, and the handler starts 40 from there: ratio 9 lies below
    // 10, so Big. The forced 0 then yields, and must not stop the sound that was just started.
    engine.force(0);
    EXPECT_EQ(engine.target(), 40);
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_EQ(engine.currentSound(), "Big") << "ratio 9 from 31 to 40";
    EXPECT_EQ(sounds.playing(), (std::vector<std::string>{"bangupIntro", "Big", "bangupIntro"}))
        << "the first count's sound stopped, the handler's playing";

    auto owned = std::make_unique<BangUp>(clock);
    owned->setDuration(1);
    owned->setOnValueChange([&](double v) {
        if (v > 5) owned.reset();
    });
    owned->force(0);
    owned->setTarget(10);
    // The first half second reports 5, which is not above 5; the second reports 10 and destroys
    // the engine in the middle of its clock callback. The further advance checks that the clock no
    // longer calls it.
    seconds(1, 2);
    EXPECT_EQ(owned, nullptr);
    seconds(1);

    // Dropped by its value report inside a quick finish or a count of no length.
    for (const double length : {1.0, 0.0}) {
        auto quick = std::make_unique<BangUp>(clock);
        quick->setDuration(length);
        quick->force(0);
        // Set after force(0), so that the forced value does not already drop the engine.
        quick->setOnValueChange([&](double) { quick.reset(); });
        quick->setOnComplete([&] { ADD_FAILURE() << "no report from an engine that is gone"; });
        quick->setTarget(10);
        // With length 0 setTarget itself reports 10 and drops the engine, so the pointer is
        // already null here. With length 1 the count is still running and quickBang makes the
        // fatal report.
        if (quick) quick->quickBang();
        EXPECT_EQ(quick, nullptr);
    }

    auto dropped = std::make_unique<BangUp>(clock);
    dropped->setOnComplete([&] { dropped.reset(); });
    dropped->force(0);
    // The duration is still 0, so the completion handler runs inside setTarget and destroys the
    // engine before that call has returned.
    dropped->setTarget(1);
    EXPECT_EQ(dropped, nullptr);
}

}  // namespace
}  // namespace lumi
