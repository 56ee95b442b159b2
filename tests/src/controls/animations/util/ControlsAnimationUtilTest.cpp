/*
 * Checks the helpers that build path tweens, copy animations, place objects relative to one
 * another and find a scheduler by name. The arc and wave tests either run the tween on the global
 * clock and look at the target, or read the bezier points from the tween's vars straight after the
 * call. The clock is shared by the tests, so a tween that has not run out is killed. Objects under
 * different parents are compared by way of the stage, with positions and scales chosen so that the
 * expected numbers can be worked out by hand.
 */
#include "controls/animations/util/ControlsAnimationUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/schedule/MiniProcessManager.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SequenceRandomSource.h"
#include "platform/trace/DebugTraceCapture.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/LayoutGroup.h"
#include "screen/view/BaseLayoutView.h"
#include "src/controls/support/EffectClock.h"

namespace lumi {
namespace {

// A point is a list of name and value pairs. A missing name gives NAN, which equals nothing and is
// near nothing, so the expectation that uses it fails instead of passing on a default.
double pointValue(const BezierSettings::Point& point, const std::string& name) {
    for (const auto& [key, value] : point)
        if (key == name) return value;
    return NAN;
}

// The parent may be null, which gives a sprite that stands on its own; position and scale are in
// the parent's space.
std::shared_ptr<Sprite> placed(const std::shared_ptr<DisplayObjectContainer>& parent, double x, double y,
                               double scale = 1) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    if (parent) parent->addChild(sprite);
    return sprite;
}

// An animation of a kind of its own: neither a tween nor a timeline.
class Blinker : public Animation {
public:
    Blinker() : Animation(AnimationVars()) {}
    double duration() const override { return 1; }

protected:
    void renderContents(double, double, std::int64_t, RenderMode, Phase) override {}
};

TEST(ControlsAnimationUtilTest, an_arc_without_variance_or_offset_runs_along_the_straight_line) {
    auto target = placed(nullptr, 0, 0);
    // The 0.5 puts the control point halfway along the line. The three zeros are the variance of
    // that share, the offset of the direction and the variance of the direction, so nothing bends
    // the path away from the line.
    auto tween = ControlsAnimationUtil::arcTo(target, 1, 10, 20, 110, 70, {}, 0.5, 0, 0, 0);
    ASSERT_TRUE(tween);
    EXPECT_FALSE(tween->extended()) << "a basic tween";
    // Four steps of 0.2 end at 0.8 of a 1 second tween, so x must lie strictly between the two
    // ends each time. The easing changes how far along the target is, but not the relation between
    // x and y, so no easing value is needed here.
    for (int step = 0; step < 4; ++step) {
        TweenClock::global().advance(0.2);
        // On the line from (10, 20) to (110, 70): y = 20 + (x - 10) / 2.
        EXPECT_NEAR(target->y(), 20 + (target->x() - 10) / 2, 1e-9) << "step " << step;
        EXPECT_GT(target->x(), 10);
        EXPECT_LT(target->x(), 110);
    }
    // Reaches 1.3 seconds, past the end, where the target must stand on the end point itself.
    TweenClock::global().advance(0.5);
    EXPECT_NEAR(target->x(), 110, 1e-9);
    EXPECT_NEAR(target->y(), 70, 1e-9);
}

TEST(ControlsAnimationUtilTest, the_default_arc_varies_its_start_direction_and_control_point_within_bounds) {
    struct Row {
        double draw;  // both draws, for the angle and for the share of the distance
        double angle, share;
    };
    // From (0, 0) to (100, 0): the control point lies at share x 100 in the direction angle.
    const double top = std::nextafter(1.0, 0.0);
    // A draw maps linearly onto its range: the angle is -1.5 + draw x 3 and the share is 0.4 +
    // draw x 0.2, so 0.5 gives 0 and 0.5. `top` is the largest double below 1, the upper end of
    // what a draw can give, which is why the comparisons allow 1e-6.
    const Row rows[] = {{0, -1.5, 0.4}, {0.5, 0, 0.5}, {top, 1.5, 0.6}};
    for (const Row& row : rows) {
        // The sequence has to be in place before arcTo() is called, because the control point is
        // fixed during the call and not when the tween first runs.
        ScopedRandomSources draws(std::make_shared<SequenceRandomSource>(std::vector<double>{row.draw}));
        auto tween = ControlsAnimationUtil::arcTo(placed(nullptr, 0, 0), 1, 0, 0, 100, 0, {}, 0.5, 0.1, 0, 1.5, true,
                                                  "Linear.easeNone");
        const BezierSettings& path = *tween->vars().bezier;
        ASSERT_EQ(path.points.size(), 3u);
        EXPECT_EQ(path.type, BezierSettings::Type::Quadratic);
        EXPECT_TRUE(path.autoRotate);
        EXPECT_EQ(path.autoRotateOffset, 0);
        EXPECT_EQ(path.ease, Ease::linear());
        // The arc starts at the origin, so the length and direction of the control point can be
        // read directly from its coordinates.
        const double cx = pointValue(path.points[1], "x"), cy = pointValue(path.points[1], "y");
        EXPECT_NEAR(std::hypot(cx, cy), row.share * 100, 1e-6) << row.draw;
        EXPECT_NEAR(std::atan2(cy, cx), row.angle, 1e-6) << row.draw;
        EXPECT_EQ(pointValue(path.points[2], "x"), 100);
        tween->kill();
    }

    // A variance of 0 draws nothing: the share takes the first draw.
    ScopedRandomSources draws(std::make_shared<SequenceRandomSource>(std::vector<double>{0, top}));
    // The first draw, 0, gives a share of 0.5 - 0.1 = 0.4 and so x = 40. Had the angle used up
    // that draw, the share would have taken `top` and x would be close to 60.
    auto tween = ControlsAnimationUtil::arcTo(placed(nullptr, 0, 0), 1, 0, 0, 100, 0, {}, 0.5, 0.1, 0, 0);
    const auto& control = tween->vars().bezier->points[1];
    EXPECT_NEAR(pointValue(control, "x"), 40, 1e-6);
    EXPECT_NEAR(pointValue(control, "y"), 0, 1e-6);
    tween->kill();
}

TEST(ControlsAnimationUtilTest, arcs_to_and_from_other_objects_meet_them_through_the_stage) {
    auto stage = std::make_shared<Sprite>();
    auto left = placed(stage, 100, 50, 2);
    auto right = placed(stage, 300, 10);
    auto mover = placed(left, 5, 5);
    auto goal = placed(right, 20, 40);
    // goal stands at (320, 50) on the stage: (110, 0) in left's space.
    auto to = ControlsAnimationUtil::arcToOther(mover, goal, 1, {}, 0.5, 0, 0, 0);
    TweenClock::global().advance(2);
    EXPECT_NEAR(mover->x(), 110, 1e-9);
    EXPECT_NEAR(mover->y(), 0, 1e-9);

    // The first arc left the mover at (110, 0). The reverse arc ends at the mover's current
    // position, so it is put back first; otherwise the last point would be 110 and not 5.
    mover->setPosition(5, 5);
    auto from = ControlsAnimationUtil::arcFromOther(mover, goal, 1, {}, 0.5, 0, 0, 0);
    const BezierSettings& path = *from->vars().bezier;
    EXPECT_NEAR(pointValue(path.points[0], "x"), 110, 1e-9);
    EXPECT_NEAR(pointValue(path.points[0], "y"), 0, 1e-9);
    EXPECT_EQ(pointValue(path.points[2], "x"), 5);
    from->kill();

    // With either object missing there is nothing to measure, and the result is an empty pointer
    // instead of a tween.
    EXPECT_FALSE(ControlsAnimationUtil::arcToOther(mover, nullptr, 1));
    EXPECT_FALSE(ControlsAnimationUtil::arcToOther(nullptr, goal, 1));
    EXPECT_FALSE(ControlsAnimationUtil::arcFromOther(mover, nullptr, 1));
    EXPECT_FALSE(ControlsAnimationUtil::arcFromOther(nullptr, goal, 1));
}

TEST(ControlsAnimationUtilTest, a_sine_wave_passes_through_alternating_peaks) {
    struct Row {
        double endY;
        int arcs;
        std::vector<std::pair<double, double>> points;
    };
    // From (0, 0) to (20, endY), half a height of 5.
    const Row rows[] = {{40, 1, {{0, 0}, {10, 25}, {20, 40}}},
                        {40, 0, {{0, 0}, {20, 40}}},
                        {40, -2, {{0, 0}, {20, 40}}},
                        {0, 2, {{0, 0}, {20.0 / 3, 5}, {40.0 / 3, -5}, {20, 0}}}};
    // The arcs divide the line into arcs + 1 equal parts, and each inner point is moved off the
    // line by half the height. One arc to (20, 40) has its peak at x = 10, y = 20 + 5 = 25; two
    // arcs to (20, 0) peak at thirds of the way, at 5 and then -5. Zero or a negative number of
    // arcs leaves just the two ends.
    for (const Row& row : rows) {
        auto tween = ControlsAnimationUtil::doSineWave(placed(nullptr, 0, 0), 1, 0, 0, 20, row.endY, row.arcs, 10);
        const auto& points = tween->vars().bezier->points;
        ASSERT_EQ(points.size(), row.points.size()) << row.arcs << " arcs";
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_DOUBLE_EQ(pointValue(points[i], "x"), row.points[i].first) << row.arcs << " arcs, point " << i;
            EXPECT_DOUBLE_EQ(pointValue(points[i], "y"), row.points[i].second) << row.arcs << " arcs, point " << i;
        }
        tween->kill();
    }
    // The flag picks the side of the first peak, and the following peaks alternate from there. On
    // a level line at y = 100 with a height of 10, true gives 105, 95, 105 and false gives 95,
    // 105, 95.
    for (const bool startPeak : {true, false}) {
        auto tween = ControlsAnimationUtil::doSineWave(placed(nullptr, 0, 0), 2, 0, 100, 40, 100, 3, 10, startPeak);
        const BezierSettings& path = *tween->vars().bezier;
        // Unlike the arc, whose middle point is a control point, the wave goes through its points,
        // so each peak is actually reached.
        EXPECT_EQ(path.type, BezierSettings::Type::Thru);
        EXPECT_EQ(path.curviness, 1);
        EXPECT_EQ(path.ease, Ease::linear());
        EXPECT_FALSE(tween->extended());
        const double sign = startPeak ? 1 : -1;
        const std::vector<std::pair<double, double>> expected = {
            {0, 100}, {10, 100 + 5 * sign}, {20, 100 - 5 * sign}, {30, 100 + 5 * sign}, {40, 100}};
        ASSERT_EQ(path.points.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_DOUBLE_EQ(pointValue(path.points[i], "x"), expected[i].first) << i;
            EXPECT_DOUBLE_EQ(pointValue(path.points[i], "y"), expected[i].second) << i;
        }
        tween->kill();
    }
}

TEST(ControlsAnimationUtilTest, a_clone_keeps_kind_length_pause_and_start_on_its_new_target) {
    auto source = placed(nullptr, 0, 0);
    auto other = placed(nullptr, 0, 0);
    TweenVars vars;
    vars.set("x", 50);
    vars.paused = true;
    vars.delay = 0.25;
    // Paused and delayed, so that the copy has a state of its own to carry over besides its
    // length.
    auto tween = TweenClock::global().to(source, 2, vars);
    auto copy = std::dynamic_pointer_cast<Tween>(ControlsAnimationUtil::clone(tween, other));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->extended());
    EXPECT_DOUBLE_EQ(copy->duration(), 2);
    EXPECT_TRUE(copy->paused());
    // The delay of 0.25 must not be added a second time to the copy's start.
    EXPECT_DOUBLE_EQ(copy->startTime(), tween->startTime());
    EXPECT_TRUE(copy->hasTarget(other.get()));
    EXPECT_FALSE(copy->hasTarget(source.get()));

    AnimationVars basic;
    // Not the default kind, so a copy built with default settings would be noticed.
    basic.extended = false;
    auto timeline = Timeline::make(basic);
    timeline->to(source, 1, TweenVars().set("alpha", 0), 0.5);
    auto nested = Timeline::make();
    nested->to(source, 0.5, TweenVars().set("y", 10));
    timeline->add(nested, 2);
    TweenClock::global().add(timeline);
    // Moves the clock on before cloning: a copy merely placed at the current time would start 0.1
    // later than its source, and the comparison of start times would fail.
    TweenClock::global().advance(0.1);
    auto twin = std::dynamic_pointer_cast<Timeline>(ControlsAnimationUtil::clone(timeline, other));
    ASSERT_TRUE(twin);
    EXPECT_FALSE(twin->extended());
    EXPECT_DOUBLE_EQ(twin->startTime(), timeline->startTime());
    // With false the list holds direct children only: two here, although the nested timeline has a
    // tween of its own. In the source they start at 0.5 and 2, in the copy both at 0.
    const auto children = twin->children(false);
    ASSERT_EQ(children.size(), 2u);
    for (const auto& child : children) EXPECT_DOUBLE_EQ(child->startTime(), 0) << "every child at time 0";
    auto nestedTwin = std::dynamic_pointer_cast<Timeline>(children[1]);
    ASSERT_TRUE(nestedTwin);
    EXPECT_EQ(nestedTwin->children(false).size(), 1u);
    // The new target must reach down into nested timelines, not just the tweens of the outer one.
    EXPECT_TRUE(std::dynamic_pointer_cast<Tween>(nestedTwin->children(false)[0])->hasTarget(other.get()));

    EXPECT_FALSE(ControlsAnimationUtil::clone(nullptr));
    EXPECT_FALSE(ControlsAnimationUtil::clone(std::make_shared<Blinker>(), other)) << "neither kind";
    // The paused tween and its copy would not end by themselves, and all four would go on touching
    // the sprites if left on the global clock.
    tween->kill();
    copy->kill();
    timeline->kill();
    twin->kill();
}

TEST(ControlsAnimationUtilTest, pivots_scales_and_moves_in_the_units_of_each_object) {
    auto quad = std::make_shared<Quad>(40, 20);
    quad->setScale(2);
    // The quad reports 80 x 40 at scale 2, so the shares 0.5 and 1 give a pivot of (40, 40).
    ControlsAnimationUtil::setPivotPoint(quad, 0.5, 1);
    EXPECT_DOUBLE_EQ(quad->pivotX(), 40) << "a display object's size as it reports it";
    EXPECT_DOUBLE_EQ(quad->pivotY(), 40);

    // A control's size without its own scale, also while it is mirrored or scaled to nothing.
    for (const double scale : {2.0, -0.5, 0.0}) {
        auto control = std::make_shared<ui::LayoutGroup>();
        control->setSize(40, 20);
        control->setScale(scale);
        // The expected pivot is (20, 20) at every scale. At -0.5 a share of the scaled size would
        // be wrong, and at 0 the control's own size could not be got back by dividing by the
        // scale.
        ControlsAnimationUtil::setPivotPoint(control, 0.5, 1);
        EXPECT_DOUBLE_EQ(control->pivotX(), 20) << "scale " << scale;
        EXPECT_DOUBLE_EQ(control->pivotY(), 20) << "scale " << scale;
    }

    auto stage = std::make_shared<Sprite>();
    auto big = placed(stage, 10, 10, 4);
    auto small = placed(stage, 200, 100, 0.5);
    auto target = placed(big, 0, 0);
    auto to = placed(small, 20, 40, 3);
    Point filled;
    // The total is the product up the parents, 3 x 0.5 = 1.5, and it is both returned and written
    // to the optional second argument.
    EXPECT_EQ(ControlsAnimationUtil::getTotalScale(to.get(), &filled), (Point{1.5, 1.5}));
    EXPECT_EQ(filled, (Point{1.5, 1.5}));
    ControlsAnimationUtil::moveTo(target, to);
    // to stands at (210, 120) on the stage: (50, 27.5) in big's space.
    EXPECT_DOUBLE_EQ(target->x(), 50);
    EXPECT_DOUBLE_EQ(target->y(), 27.5);
    EXPECT_DOUBLE_EQ(ControlsAnimationUtil::getTotalScale(target.get()).x, 1.5);
    // The target has to look as large as `to` on the stage, so its own scale is 1.5 / 4 = 0.375
    // under a parent scaled by 4.
    EXPECT_DOUBLE_EQ(target->scaleX(), 0.375);
    EXPECT_DOUBLE_EQ(target->scaleY(), 0.375);
    // Set back to 1 so that the next call, told to leave the scale alone, can be seen to do so.
    target->setScale(1);
    ControlsAnimationUtil::moveTo(target, to, false);
    EXPECT_DOUBLE_EQ(target->scaleX(), 1);
    // Under a parent scaled to nothing no scale can match: the target keeps its own.
    auto flat = placed(stage, 0, 0, 0);
    auto under = placed(flat, 0, 0, 0.75);
    ControlsAnimationUtil::moveTo(under, to);
    EXPECT_DOUBLE_EQ(under->scaleX(), 0.75);
    EXPECT_DOUBLE_EQ(under->scaleY(), 0.75);
    ControlsAnimationUtil::moveTo(nullptr, to);
    ControlsAnimationUtil::moveTo(target, nullptr);
    EXPECT_DOUBLE_EQ(target->x(), 50) << "nothing moves without both";
}

TEST(ControlsAnimationUtilTest, schedulers_by_name) {
    // Has to live through the whole test: the lookups are static calls that find its scheduler
    // without being handed it.
    testing::EffectClock frames;
    auto mini = frames.scheduler->createMiniProcessManager("ReelEngine_Symbols");
    auto screen = std::make_shared<BaseLayoutView>();
    // Two levels below the screen, so the search must climb through a parent that is no screen
    // itself.
    auto inside = placed(placed(screen, 0, 0), 0, 0);
    auto loose = placed(nullptr, 0, 0);
    auto outside = placed(loose, 0, 0);

    EXPECT_EQ(ControlsAnimationUtil::getProcessManager("global"), frames.scheduler);
    EXPECT_EQ(ControlsAnimationUtil::getProcessManager("ReelEngine_Symbols"), mini);
    EXPECT_EQ(ControlsAnimationUtil::getProcessManager("ReelEngine_Reels"), nullptr);

    DebugTraceCapture trace;
    // A screen that has not been shown has no scheduler yet; the one of a shown screen is
    // found in the rendered run of the effects bundle.
    EXPECT_EQ(ControlsAnimationUtil::getProcessManager("view", inside), screen->viewProcessManager());
    EXPECT_TRUE(trace.lines().empty()) << "the screen was found";
    // The trace is cumulative, so the counts 1, 2 and 2 mean one line, one more and none. An
    // object with no parent at all is the quiet case, while one whose parents end without a screen
    // is reported.
    EXPECT_EQ(ControlsAnimationUtil::getProcessManager("view"), nullptr);
    EXPECT_EQ(trace.lines().size(), 1u) << "no display object";
    EXPECT_EQ(ControlsAnimationUtil::getProcessManager("view", outside), nullptr);
    EXPECT_EQ(trace.lines().size(), 2u) << "in no screen";
    EXPECT_EQ(ControlsAnimationUtil::getProcessManager("view", placed(nullptr, 0, 0)), nullptr);
    EXPECT_EQ(trace.lines().size(), 2u) << "without a parent, silently";
}

}  // namespace
}  // namespace lumi
