/*
 * Checks how a control settles its size, refuses bad values, picks its styles and recovers from
 * disposal or a failed draw. The probe control lets a test dictate the measured size through plain
 * fields and read the draw steps back from a log. Explicit sizes can be read right after the
 * setter, while measured ones need a validation pass over the stage or a direct validate(). Some
 * tests replace global state, namely the report sink or the style providers, and have to put it
 * back before they end.
 */
#include "platform/ui/Control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/display/Stage.h"
#include "platform/display/Sprite.h"
#include "platform/ui/KitReport.h"
#include "ProbeControl.h"

namespace lumi::ui {
namespace {

using testing::ProbeControl;
using testing::validatePass;

// Catches kit reports for as long as it lives and sorts them into warnings and errors. The sink
// holds a pointer to this object, so it must stay where it was built. The destructor's body runs
// before the members are destroyed, so the old sink is back while the vectors still exist.
struct ReportCapture {
    ReportCapture() {
        old = KitReport::setSink([this](std::string_view m, bool error) { (error ? errors : warnings).emplace_back(m); });
    }
    ~ReportCapture() { KitReport::setSink(std::move(old)); }
    std::vector<std::string> warnings, errors;
    KitReport::Sink old;
};

class ControlTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1280, 720);
    std::shared_ptr<ProbeControl> control = std::make_shared<ProbeControl>();
};

TEST_F(ControlTest, explicit_beats_measured_and_min_and_max_clamp_the_measured_size) {
    stage->addChild(control);
    // The measured 50 is below the minimum and becomes 80; the measured 500 is above the maximum
    // and becomes 300.
    control->measuredW = 50;
    control->measuredH = 500;
    control->setMinWidth(80);
    control->setMaxHeight(300);
    validatePass(*stage);
    EXPECT_EQ(control->actualWidth(), 80);
    EXPECT_EQ(control->actualHeight(), 300);
    control->setSize(30, 40);
    validatePass(*stage);
    EXPECT_EQ(control->width(), 30) << "the explicit size is not clamped by the measured minimum";
    EXPECT_EQ(control->height(), 40);
    EXPECT_TRUE(control->hasExplicitWidth());
    // Unsets the width alone. The next pass measures it again, and the 50 is once more raised to
    // 80.
    control->setWidth(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(control->hasExplicitWidth()) << "NaN is how a size is unset";
    validatePass(*stage);
    EXPECT_EQ(control->width(), 80);
}

TEST_F(ControlTest, a_mirrored_control_reports_a_negative_width_and_explicit_sizes_are_in_the_parents_units) {
    control->setScaleX(-1);
    control->setWidth(100);
    // The sign of the scale shows in width(), while the explicit width stays the positive length
    // that was set.
    EXPECT_EQ(control->width(), -100);
    EXPECT_EQ(control->explicitWidth(), 100);
    auto scaled = std::make_shared<ProbeControl>();
    // 100 in the parent's units at scale 2 is 50 in the control's own, and 50 times 2 gives back
    // the 100 that width() and bounds() report.
    scaled->setScale(2);
    scaled->setWidth(100);
    EXPECT_EQ(scaled->actualWidth(), 50) << "the own size is the explicit size divided by the scale";
    EXPECT_EQ(scaled->width(), 100);
    EXPECT_DOUBLE_EQ(scaled->bounds(nullptr).width, 100);
}

TEST_F(ControlTest, resize_is_dispatched_once_per_change_of_the_size) {
    int resizes = 0;
    control->addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    control->setWidth(100);
    // Repeats the value already held, so the count has to stay at one.
    control->setWidth(100);
    EXPECT_EQ(resizes, 1);
    control->setHeight(5);
    EXPECT_EQ(resizes, 2);
    stage->addChild(control);
    validatePass(*stage);  // measures 10 x 20, but the explicit size holds
    EXPECT_EQ(resizes, 2);
}

TEST_F(ControlTest, negative_and_infinite_sizes_are_refused_with_a_report_and_the_old_size_kept) {
    ReportCapture reports;
    control->setSize(40, 30);
    // Three bad values through two setters make the six warnings expected below. NaN is not in the
    // list because it is the accepted way to unset a size.
    for (double bad : {-1.0, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        control->setWidth(bad);
        control->setHeight(bad);
    }
    EXPECT_EQ(control->width(), 40);
    EXPECT_EQ(control->height(), 30);
    EXPECT_EQ(reports.warnings.size(), 6u);
}

TEST_F(ControlTest, writing_to_a_disposed_control_has_no_effect) {
    stage->addChild(control);
    validatePass(*stage);
    // The pass before this fixed the width at the measured 10, which has to survive the writes
    // that follow. Even invalidate() must leave no flag on the disposed control.
    control->dispose();
    control->setWidth(300);
    control->setIsEnabled(false);
    control->invalidate();
    validatePass(*stage);
    EXPECT_EQ(control->width(), 10);
    EXPECT_TRUE(control->isEnabled());
    EXPECT_FALSE(control->isInvalid());
}

TEST_F(ControlTest, the_own_provider_wins_then_the_class_provider_and_a_control_can_opt_out_of_the_theme) {
    // Names the styles of Control as its parent, and that link is what the lookup follows while
    // Styled has no provider. The function-local static makes one style class shared by all Styled
    // controls.
    struct Styled : ProbeControl {
        static StyleClass& styles() {
            static StyleClass s("Styled", &Control::globalStyles());
            return s;
        }
        const StyleClass& styleClass() const override { return styles(); }
    };
    std::vector<std::string> applied;
    Control::globalStyles().setGlobalProvider(
        std::make_shared<FunctionStyleProvider>([&](Control&) { applied.push_back("control"); }));
    auto themed = std::make_shared<Styled>();
    auto own = std::make_shared<Styled>();
    own->setStyleProvider(std::make_shared<FunctionStyleProvider>([&](Control&) { applied.push_back("own"); }));
    auto plain = std::make_shared<Styled>();
    plain->setUsesThemeStyles(false);
    // Styles are applied during validation, so the log follows the order of this list: the first
    // control falls back to the parent's provider, the second uses its own, and the third adds
    // nothing.
    for (auto& c : {themed, own, plain}) c->validate();
    EXPECT_EQ(applied, (std::vector<std::string>{"control", "own"})) << "a class without a provider falls back";
    Styled::styles().setGlobalProvider(std::make_shared<FunctionStyleProvider>([&](Control&) { applied.push_back("styled"); }));
    auto later = std::make_shared<Styled>();
    later->validate();
    EXPECT_EQ(applied.back(), "styled");
    // The providers are global and their lambdas refer to the local vector, so one left in place
    // would make later tests write to a vector that is gone.
    Styled::styles().setGlobalProvider(nullptr);
    Control::globalStyles().setGlobalProvider(nullptr);
}

TEST_F(ControlTest, invalidate_all_reaches_every_control_below_a_node) {
    auto group = std::make_shared<Sprite>();
    auto inner = std::make_shared<ProbeControl>();
    auto deeper = std::make_shared<ProbeControl>();
    group->addChild(control);
    group->addChild(inner);
    inner->addChild(deeper);
    stage->addChild(group);
    validatePass(*stage);
    // Drops the entries of the first pass, so the single entry expected below proves one draw per
    // control after invalidateAll().
    for (auto* c : {control.get(), inner.get(), deeper.get()}) c->log.clear();
    // The group is a plain Sprite and no control, so the call has to walk through it, and on
    // through the inner control to the one nested deeper.
    invalidateAll(*group);
    validatePass(*stage);
    for (auto* c : {control.get(), inner.get(), deeper.get()}) EXPECT_EQ(c->log, (std::vector<std::string>{"draw all size styles data state layout skin"}));
}

TEST_F(ControlTest, a_draw_step_that_throws_leaves_the_control_able_to_draw_again) {
    bool fail = true;
    // Captures the flag by reference, so the test can end the failure without replacing the draw
    // step.
    control->onDraw = [&fail](ProbeControl&) {
        if (fail) throw std::runtime_error("out of texture memory");
    };
    EXPECT_THROW(control->validate(), std::runtime_error);
    fail = false;
    // The failed draw started with the flags of a new control. Had they survived the exception,
    // the last log entry would list more than data.
    control->invalidate(Invalidation::DATA);
    control->validate();
    EXPECT_EQ(control->log.back(), "draw data") << "drawn again, with only the new flag";
    EXPECT_FALSE(control->isInvalid());
}

}  // namespace
}  // namespace lumi::ui
