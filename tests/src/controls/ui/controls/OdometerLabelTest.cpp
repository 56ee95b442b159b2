/*
 * Checks a label that moves towards a target by a step and derives the one missing setting out of
 * step, digit time and total time. A target starts a zero-delay timer; when it fires, the settings
 * are derived if one has changed, and the label takes a single step if it has a renderer and is
 * not paused. A further step comes from a new value, a new target or the end of a pause. Reaching
 * or passing the target lands on it, clears it and sends the signal.
 */
#include "controls/ui/controls/OdometerLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "core/signals/BaseSignal.h"
#include "platform/time/FakeClock.h"
#include "platform/ui/TextFieldTextRenderer.h"

namespace lumi {
namespace {

// The label is validated in the constructor because it takes no step without a text renderer. The
// default renderer factory is replaced before that, and the timers are set before any target is
// given.
class OdometerLabelTest : public ::testing::Test {
protected:
    OdometerLabelTest() {
        savedRenderer = ui::TextRenderer::defaultFactory();
        ui::TextRenderer::defaultFactory() = [] { return std::make_shared<ui::TextFieldTextRenderer>(); };
        OdometerLabel::setTimers(timers);
        label->onTargetReached().add([this](const ValueList&) { ++reached; });
        label->validate();
    }
    // The timers and the default factory are static, so both are put back for tests that run later
    // in the same process.
    ~OdometerLabelTest() override {
        OdometerLabel::resetTimers();
        ui::TextRenderer::defaultFactory() = savedRenderer;
    }
    void wait(int64_t ms) {
        clock.advance(ms);
        timers->poll();
    }

    ui::TextRenderer::Factory savedRenderer;
    FakeClock clock;
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
    std::shared_ptr<OdometerLabel> label = std::make_shared<OdometerLabel>();
    int reached = 0;
};

TEST_F(OdometerLabelTest, a_step_keeps_its_sign_and_at_least_a_magnitude_of_one) {
    const struct {
        double given, kept;
    } rows[] = {{0.2, 1}, {-0.5, -1}, {0, 1}, {1, 1}, {-1, -1}, {3, 3}, {-2.5, -2.5}, {0.999, 1}, {-0.999, -1}};
    // A magnitude below one is raised to one with the sign kept, so -0.999 becomes -1; zero counts
    // as positive. Larger values, fractions included, stay as they are.
    for (const auto& row : rows) {
        label->setStep(row.given);
        EXPECT_EQ(label->step(), row.kept) << row.given;
    }
}

TEST_F(OdometerLabelTest, the_configure_operations_set_the_mode_and_keep_their_values) {
    // Each configure operation stores two settings and sets the third to NaN, which marks it as
    // the one to derive from the next target.
    label->configureTime(12, 0.5);
    EXPECT_EQ(label->deriveMode(), OdometerLabel::DERIVE_STEP);
    EXPECT_EQ(label->deriveMode(), 3);
    EXPECT_EQ(label->timeToReachTarget(), 12);
    EXPECT_EQ(label->digitTransitionTime(), 0.5);
    EXPECT_TRUE(std::isnan(label->step()));

    label->configureStep(0.2, 0.1);
    EXPECT_EQ(label->deriveMode(), 1);
    EXPECT_EQ(label->step(), 0.2) << "not clamped";
    EXPECT_EQ(label->digitTransitionTime(), 0.1);
    EXPECT_TRUE(std::isnan(label->timeToReachTarget()));

    label->configureTransition(-0.5, 40);
    EXPECT_EQ(label->deriveMode(), 2);
    EXPECT_EQ(label->step(), -0.5);
    EXPECT_EQ(label->timeToReachTarget(), 40);
    EXPECT_TRUE(std::isnan(label->digitTransitionTime()));
}

TEST_F(OdometerLabelTest, a_target_derives_the_missing_setting_by_the_mode) {
    struct Row {
        const char* name;
        std::function<void(OdometerLabel&)> setUp;
        double target;
        double time, digit, step;
    };
    // All rows start from 0 and use one relation: time = digit time x distance / step. Solved for
    // the digit time, 10 x 2 / 10 = 2; solved for the step, 1000 x 0.75 / 30 = 25. For a target of
    // 10 the same formula gives a step of 0.25, which is raised to 1. The defaults are 30 s, 0.75
    // s and a step of 1.
    const Row rows[] = {
        {"time from step and digit", [](OdometerLabel& l) { l.configureStep(2, 0.5); }, 10, 2.5, 0.5, 2},
        {"digit from step and time", [](OdometerLabel& l) { l.configureTransition(2, 10); }, 10, 10, 2, 2},
        {"step from the times", [](OdometerLabel& l) { l.configureTime(30, 0.75); }, 1000, 30, 0.75, 25},
        {"a derived step is clamped", [](OdometerLabel& l) { l.configureTime(30, 0.75); }, 10, 30, 0.75, 1},
        {"step from the default times", [](OdometerLabel& l) { l.configureTime(NAN, NAN); }, 200, 30, 0.75, 5},
        {"auto: the time first, by the defaults", [](OdometerLabel&) {}, 100, 75, 0.75, 1},
        {"auto: then the digit time", [](OdometerLabel& l) { l.setTimeToReachTarget(10); }, 100, 10, 0.1, 1},
        {"auto: then the step",
         [](OdometerLabel& l) {
             l.setTimeToReachTarget(10);
             l.setDigitTransitionTime(0.5);
         },
         100, 10, 0.5, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto l = std::make_shared<OdometerLabel>();
        row.setUp(*l);
        l->setTargetValue(row.target);
        // These labels are never validated, so they have no renderer and take no step, but their
        // settings are derived all the same.
        wait(0);
        EXPECT_DOUBLE_EQ(l->timeToReachTarget(), row.time);
        EXPECT_DOUBLE_EQ(l->digitTransitionTime(), row.digit);
        EXPECT_DOUBLE_EQ(l->step(), row.step);
    }
}

TEST_F(OdometerLabelTest, settings_are_derived_again_only_after_one_changed) {
    label->configureStep(2, 0.5);
    label->setTargetValue(10);  // the time: 0.5 x 10 / 2
    wait(0);
    EXPECT_EQ(label->timeToReachTarget(), 2.5);
    label->setTargetValue(20);
    wait(0);
    EXPECT_EQ(label->timeToReachTarget(), 2.5) << "kept for the second target";
    EXPECT_EQ(label->value(), 4);
    // Changing the step makes the next target derive the time again. The distance is taken from
    // the value shown, which is 4 after two steps of 2: 30 - 4 = 26.
    label->setStep(5);
    label->setTargetValue(30);
    wait(0);
    EXPECT_EQ(label->timeToReachTarget(), 2.6) << "0.5 x 26 / 5 after the step changed";
    EXPECT_EQ(label->value(), 9);

    auto automatic = std::make_shared<OdometerLabel>();
    // With a renderer the first target moves this label by 1, which is why the distance to 50 is
    // 49 further down.
    automatic->validate();
    automatic->setTargetValue(100);  // auto: the time, 75, from the default digit time and step
    wait(0);
    automatic->setTimeToReachTarget(3);
    automatic->setTargetValue(50);
    wait(0);
    EXPECT_EQ(automatic->step(), 12.25) << "auto with both times set: the step, 49 x 0.75 / 3";
}

TEST_F(OdometerLabelTest, a_target_is_stepped_on_a_zero_timer_and_reached_by_landing_or_passing) {
    label->setTargetValue(3);
    EXPECT_EQ(label->value(), 0) << "not before the timer";
    // Setting the target again before the timer fires replaces the pending step: the value is 1
    // afterwards, not 2.
    label->setTargetValue(3);
    wait(0);
    EXPECT_EQ(label->value(), 1);
    EXPECT_EQ(label->text(), "1");
    EXPECT_EQ(label->targetValue(), 3);
    EXPECT_EQ(timers->size(), 0u) << "one step per target: nothing repeats it";

    // No timer is involved here: 2 is shown, the step of 1 is taken at once and gives 3, the
    // target. It is then cleared to NaN.
    label->setValue(2);
    EXPECT_EQ(label->value(), 3) << "a new value is shown and stepped: it lands on the target";
    EXPECT_TRUE(std::isnan(label->targetValue()));
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(label->text(), "3");

    // From 3 a step of -10 would lead to -7, beyond the target, so the value is held at -2. From
    // there -1.5 leads exactly to -3.5.
    label->configureStep(-10, 0.5);
    label->setTargetValue(-2);
    wait(0);
    EXPECT_EQ(label->value(), -2) << "passing it lands on it";
    EXPECT_EQ(reached, 2);
    label->configureStep(-1.5, 0.5);
    label->setTargetValue(-3.5);
    wait(0);
    EXPECT_EQ(label->value(), -3.5) << "landing on it going down";
    EXPECT_EQ(reached, 3);

    label->configureStep(0.5, 0.5);
    label->setTargetValue(100);
    wait(0);
    EXPECT_EQ(label->value(), -3) << "a step given to a configure operation is not clamped";
    label->configureStep(5, 0.5);
    label->setTargetValue(99);
    // The pause comes after the target but before its timer, so the timer fires without a step.
    // Ending the pause makes up for it at once, from -3 to 2, with no wait.
    label->setPaused(true);
    wait(0);
    EXPECT_EQ(label->value(), -3) << "paused: no step";
    label->setPaused(false);
    EXPECT_EQ(label->value(), 2);
    label->forceValue(50);
    EXPECT_EQ(label->value(), 50);
    EXPECT_EQ(label->text(), "50");
    EXPECT_EQ(label->targetValue(), 99) << "forcing does not step";
}

TEST_F(OdometerLabelTest, a_label_without_a_renderer_checks_again_every_quarter_second) {
    auto bare = std::make_shared<OdometerLabel>();
    bare->setTargetValue(5);
    wait(0);
    EXPECT_EQ(bare->value(), 0);
    // The first check finds no renderer and sets up another. The validate() that follows makes one
    // but does not step by itself, so the label moves only when the next 250 ms are complete.
    wait(OdometerLabel::CHECK_START_TIME);
    EXPECT_EQ(bare->value(), 0);
    bare->validate();
    wait(249);
    EXPECT_EQ(bare->value(), 0);
    wait(1);
    EXPECT_EQ(bare->value(), 1);

    // A label gone takes its timers with it.
    auto gone = std::make_shared<OdometerLabel>();
    gone->setTargetValue(5);
    wait(0);
    // The check from the first target is still waiting when the new target adds its zero-delay
    // timer, hence two. Releasing the label has to cancel both.
    gone->setTargetValue(6);
    EXPECT_EQ(timers->size(), 2u) << "the check and the next target";
    gone.reset();
    EXPECT_EQ(timers->size(), 0u);
}

TEST_F(OdometerLabelTest, amounts_are_written_as_whole_numbers_with_grouping_by_default) {
    // The fraction is left out of the text only; a custom format function is handed the amount as
    // a double and decides for itself.
    label->forceValue(1234567.25);
    EXPECT_EQ(label->text(), "1,234,567");
    label->setFormatFunction([](double v) { return "x" + std::to_string(static_cast<int>(v)); });
    label->forceValue(7);
    EXPECT_EQ(label->text(), "x7");
}

TEST_F(OdometerLabelTest, without_timers_a_target_is_stepped_at_once) {
    // With the class-wide timers gone there is nothing to delay the step, so it is taken inside
    // setTargetValue().
    OdometerLabel::resetTimers();
    label->setTargetValue(2);
    EXPECT_EQ(label->value(), 1);
}

}  // namespace
}  // namespace lumi
