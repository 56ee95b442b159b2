/*
 * Checks a spinner that is governed by a count of requests instead of a plain on and off. Raising
 * adds one and lowering takes one away; the view appears on a raise made while the loading screen
 * is hidden and goes when the count returns to 0. While shown it is turned by an animation
 * registered as "Spin" with a scheduler, either one supplied by the screen or its own rotation.
 * The tests move a private tween clock by hand.
 */
#include "screen/mediator/LoadingSpinner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/schedule/MiniProcessManager.h"
#include "platform/display/Sprite.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"

using namespace lumi;

namespace {

// The clock is declared before the spinner, which gets a raw pointer to it, and so outlives it.
struct Bed {
    TweenClock tweens;
    std::shared_ptr<MiniProcessManager> scheduler = std::make_shared<MiniProcessManager>();
    std::shared_ptr<Sprite> view = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> control = std::make_shared<Sprite>();
    LoadingSpinner spinner;

    // Left empty, playSpin makes the spinner fall back on its own rotation.
    explicit Bed(std::function<std::shared_ptr<Animation>(const std::shared_ptr<DisplayObject>&)> playSpin = {}) {
        // Starts hidden to match a count of 0, as a new sprite would otherwise be visible.
        view->setVisible(false);
        spinner.attach({view, control, scheduler, std::move(playSpin), &tweens});
    }
};

}  // namespace

// Traced for "zRRrl": the reset leaves 0, two raises under the loading screen count to 2 without
// showing, the next raise makes 3 and shows it, and one lower leaves 2 and keeps it shown.
TEST(LoadingSpinnerTest, raises_and_lowers_show_and_hide_it_by_the_count) {
    // 'r' raise with the loading screen hidden, 'R' with it showing, 'l' lower, 'z' the screen
    // shows (count back to 0 and one lower).
    const struct {
        const char* steps;
        const char* shown;  // after each step
        int count;
    } cases[] = {
        {"zRRrl", "...xx", 2},  // raises while the screen shows only count
        {"rllr", "x..x", 1},
        {"lll", "...", 0},      // never below 0
        {"rrlzr", "xxx.x", 1},
        {"Rr", ".x", 2},         // once the screen has gone, the next raise shows it
    };
    for (const auto& c : cases) {
        // A new bed for each case, so no count carries over.
        Bed bed;
        std::string shown;
        for (const char* s = c.steps; *s; ++s) {
            // The argument tells the spinner whether the loading screen is showing; the raise is
            // counted either way.
            if (*s == 'r' || *s == 'R') bed.spinner.raise(*s == 'R');
            if (*s == 'l') bed.spinner.lower();
            if (*s == 'z') bed.spinner.reset();
            shown += bed.view->visible() ? 'x' : '.';
        }
        EXPECT_EQ(shown, c.shown) << c.steps;
        EXPECT_EQ(bed.spinner.count(), c.count) << c.steps;
    }
}

TEST(LoadingSpinnerTest, without_a_spin_animation_it_turns_once_a_second_for_ever_until_the_last_lower) {
    Bed bed;
    bed.spinner.raise(false);
    ASSERT_TRUE(bed.scheduler->hasAnimation("Spin"));
    // A quarter of a second at one turn a second is a quarter turn, pi / 2. A full second more
    // ends at the same angle, not at 5 pi / 2.
    bed.tweens.advance(0.25);
    EXPECT_NEAR(bed.control->rotation(), M_PI / 2, 1e-9);
    bed.tweens.advance(1.0);
    EXPECT_NEAR(bed.control->rotation(), M_PI / 2, 1e-9) << "a whole turn later, the same angle";
    // Brings the count to 2, so the first lower leaves it turning and the second stops it.
    bed.spinner.raise(false);
    bed.spinner.lower();
    EXPECT_TRUE(bed.scheduler->hasAnimation("Spin"));
    bed.spinner.lower();
    EXPECT_FALSE(bed.scheduler->hasAnimation("Spin"));
    // Stopping is judged by the angle no longer changing, not by a return to 0.
    const double stopped = bed.control->rotation();
    bed.tweens.advance(0.25);
    EXPECT_EQ(bed.control->rotation(), stopped);
}

TEST(LoadingSpinnerTest, the_screens_spin_animation_plays_on_the_control_when_there_is_one) {
    std::vector<DisplayObject*> playedOn;
    // The function has to be passed in before the bed and its clock exist. It reads this pointer
    // only when the spinner is raised, so setting it after construction is early enough.
    TweenClock* clock = nullptr;
    Bed bed([&](const std::shared_ptr<DisplayObject>& control) -> std::shared_ptr<Animation> {
        playedOn.push_back(control.get());
        TweenVars vars;
        vars.set("alpha", 0.5);
        // Repeats for ever, so the animation cannot end by itself.
        vars.repeat = -1;
        return clock->to(control, 1, vars);
    });
    clock = &bed.tweens;
    bed.spinner.raise(false);
    EXPECT_EQ(playedOn, std::vector<DisplayObject*>{bed.control.get()});
    EXPECT_TRUE(bed.scheduler->hasAnimation("Spin"));
    bed.tweens.advance(0.5);
    EXPECT_EQ(bed.control->rotation(), 0) << "no turn of its own";
    EXPECT_LT(bed.control->alpha(), 1);
}

// Nothing was attached, so there is no view to touch. Two raises and one lower still leave a count
// of 1.
TEST(LoadingSpinnerTest, before_it_is_built_raises_and_lowers_only_count) {
    LoadingSpinner spinner;
    spinner.raise(false);
    spinner.raise(false);
    spinner.lower();
    EXPECT_EQ(spinner.count(), 1);
    EXPECT_FALSE(spinner.showing());
}
