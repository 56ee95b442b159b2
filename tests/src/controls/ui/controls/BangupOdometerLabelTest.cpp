/*
 * Checks a label that counts to an amount and takes its duration and sound from a list of steps,
 * by the ratio of the rise to the bet. The first three tests drive one label on their own tween
 * clock: a target picks a step and starts a tween, which moves the amount until it ends, is forced
 * or is cut short by the reels' signal, and the target signal reports the end. The last test
 * builds a whole game context instead, where placing the label under the root injects it.
 */
#include "controls/ui/controls/BangupOdometerLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/context/ControlsStartupBindings.h"
#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "platform/json/JsonReader.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/TextFieldTextRenderer.h"
#include "screen/context/ScreenStartupBindings.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/ScreenServices.h"
#include "src/controls/support/CountSounds.h"
#include "src/core/context/SceneGameContextFixture.h"

namespace lumi {
namespace {

// Out of order: the first count sorts them.
constexpr const char* kSteps = R"([
    {"soundGroup": "Big", "percentageOfBet": 10, "duration": 3},
    {"soundGroup": "Small", "percentageOfBet": 2, "duration": 1}])";

// The label is built on the clock declared above it and without any injection, so the tests decide
// when time passes and which services the label gets. The reached counter rises once for each
// finished count, however it was finished.
class BangupOdometerLabelTest : public ::testing::Test {
protected:
    BangupOdometerLabelTest() {
        label->setSoundManager(sounds.manager);
        label->setBangups(json::parse(kSteps).value);
        label->onTargetReached().add([this](const ValueList&) { ++reached; });
    }
    void seconds(double s) { clock.advance(s); }

    TweenClock clock;
    testing::CountSounds sounds;
    std::shared_ptr<BangupOdometerLabel> label = std::make_shared<BangupOdometerLabel>(clock);
    int reached = 0;
};

TEST_F(BangupOdometerLabelTest, the_bet_is_lines_times_bet_per_line_and_the_steps_sort_at_the_first_count) {
    ASSERT_EQ(label->bangupSounds().size(), 2u);
    EXPECT_EQ(label->bangupSounds()[0].soundGroup, "Big") << "in the order given until a count";
    // A ratio of 15 is above the limits of both steps, 2 and 10, so the last step after sorting
    // serves: Big, with 3 s.
    label->setTargetValue(15);  // bet 1: ratio 15
    EXPECT_EQ(label->bangupSounds()[0].soundGroup, "Small");
    EXPECT_EQ(label->duration(), 3);
    EXPECT_EQ(label->bangUp().currentSound(), "Big");

    struct Row {
        bool lines, betPerLine;
        double duration;
    } rows[] = {{true, true, 1}, {true, false, 3}, {false, true, 3}};
    // With both providers the bet is 5 x 2 = 10 and 3 / 10 = 0.3 is within Small's limit of 2, so
    // 1 s. If either is missing the bet is 1, and a ratio of 3 goes past Small to Big, 3 s. The
    // one provider left is not used alone: 3 / 5 would be 0.6 and give Small.
    for (const Row& row : rows) {
        // Ends the count still running and starts each row from 0, since the amount already shown
        // takes part in choosing the step.
        label->forceValue(0);
        label->addFunctions(row.lines ? BangupOdometerLabel::Provider([] { return 5.0; }) : nullptr,
                            row.betPerLine ? BangupOdometerLabel::Provider([] { return 2.0; }) : nullptr);
        label->setTargetValue(3);  // ratio 0.3 to a bet of 10, else 3
        EXPECT_EQ(label->duration(), row.duration) << row.lines << row.betPerLine;
    }

    // Steps set again are sorted again at the next count.
    label->setBangups(json::parse(R"([{"soundGroup": "Mid", "percentageOfBet": 100, "duration": 2},
                                      {"soundGroup": "Small", "percentageOfBet": 100, "duration": 0.5}])").value);
    label->forceValue(0);
    label->setTargetValue(15);
    // Both steps have the limit 100, so that figure alone does not order them; the shorter one,
    // given second, is expected to come first.
    EXPECT_EQ(label->duration(), 0.5);
}

TEST_F(BangupOdometerLabelTest, a_count_moves_the_amount_shown_and_reports_through_the_target_signal) {
    label->setTextRendererFactory([] { return std::make_shared<ui::TextFieldTextRenderer>(); });
    label->validate();
    label->setTargetValue(1);  // Small, 1 s, from the amount 0
    EXPECT_TRUE(label->isBangingUp());
    EXPECT_EQ(sounds.playing(), (std::vector<std::string>{"Small", "bangupIntro"}));
    seconds(0.5);
    // Half the time gives half the way from 0 to 1, so the count runs evenly.
    EXPECT_EQ(label->internalAmount(), 0.5);
    EXPECT_EQ(label->targetValue(), 0.5) << "reads the amount shown";
    label->quickBang();
    EXPECT_EQ(label->internalAmount(), 1);
    EXPECT_EQ(label->text(), "1");
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(label->isBangingUp());

    label->setTargetValue(3000);
    // Two things happen in order: the running count is finished and reported, then the amount is
    // set to 2500. The 5 s that follow outlast the 3 s of Big and show that no tween is left to
    // move it.
    label->forceValue(2500);
    EXPECT_EQ(reached, 2) << "forcing finishes the count first";
    EXPECT_EQ(label->internalAmount(), 2500);
    EXPECT_EQ(label->text(), "2,500");
    seconds(5);
    EXPECT_EQ(label->internalAmount(), 2500);
    EXPECT_TRUE(sounds.playing() == std::vector<std::string>({"bangupIntro", "bangupIntro"})) << "Big was stopped";

    // A rise of 1 from 2500, so Small with its 1 s applies. Choosing by the target itself would
    // give Big, whose 3 s would not be over after the single second below. The 5 s spent paused do
    // not count.
    label->setTargetValue(2501);
    label->setPaused(true);
    seconds(5);
    EXPECT_EQ(reached, 2);
    label->setPaused(false);
    seconds(1);
    EXPECT_EQ(reached, 3);
}

TEST_F(BangupOdometerLabelTest, the_reels_starting_finish_the_count_until_it_leaves_the_stage) {
    auto injector = Injector::create();
    auto reelsStarted = std::make_shared<BaseSignal>("SlotsReelsStarted");
    injector->mapInstance<BaseSignal>(reelsStarted, "SlotsReelsStarted");
    // Injection is what connects the label to the reels' signal; until then a dispatch would not
    // reach it.
    injector->injectInto(*label);

    label->setTargetValue(100);
    reelsStarted->dispatch();
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(label->internalAmount(), 100);

    label->addFunctions([] { return 1.0; }, [] { return 1.0; });
    // Leaving the stage drops the listener and the sound manager, but the label can still count:
    // the next target starts a count that the reels no longer finish.
    label->removeFromStage();
    EXPECT_EQ(reelsStarted->numListeners(), 0u);
    EXPECT_EQ(label->soundManager(), nullptr);
    label->setTargetValue(200);
    reelsStarted->dispatch();
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(label->isBangingUp());

    // A label that is gone is never called.
    injector->injectInto(*label);
    // Injecting again has put the listener back, so the signal still had a way to the label when
    // it was released. The dispatch has to find nothing to call.
    label.reset();
    reelsStarted->dispatch();
}

// The controls' start-up step has the view map inject the label when it is placed on a layer.
class BangupOdometerLabelInContextTest : public SceneGameContextTest {
protected:
    // The context is taken down first. The rest is class-wide or global state, reset so that
    // nothing set by the start-up steps or started by the label is left for the next test.
    void TearDown() override {
        SceneGameContextTest::TearDown();
        ScreenServices::reset();
        BaseLayoutView::resetSharedState();
        OdometerLabel::resetTimers();
        TweenClock::global().killAll();
    }
};

TEST_F(BangupOdometerLabelInContextTest, a_label_placed_under_the_root_listens_to_the_reels) {
    ScreenServices::reset();
    auto& c = make();
    addScreenStartupBindings(c);
    addControlsStartupBindings(c);
    auto reelsStarted = std::make_shared<BaseSignal>("SlotsReelsStarted");
    c.injector()->mapInstance<BaseSignal>(reelsStarted, "SlotsReelsStarted");
    c.startup();
    frame();
    frame();
    // Made without a clock and never injected by hand: adding it to the root has to do that.
    auto label = std::make_shared<BangupOdometerLabel>();
    root->addChild(label);
    EXPECT_TRUE(label->injected());
    int reached = 0;
    label->onTargetReached().add([&](const ValueList&) { ++reached; });
    // Ten seconds, and no frame is run after the target is set, so the count can only be finished
    // by the reels' signal.
    label->setDuration(10);
    label->setTargetValue(5);
    reelsStarted->dispatch();
    EXPECT_EQ(reached, 1);
}

}  // namespace
}  // namespace lumi
