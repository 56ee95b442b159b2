/*
 * Tests curved motion at two levels. The first group asks a BezierPath directly for positions at a
 * progress from 0 to 1; the BezierTweenTest group runs whole tweens on a TweenClock and reads the
 * result from a TestSprite. The tweens use linear easing, so that half the time means half the
 * path and the expected points can be worked out by hand.
 */
#include "platform/tween/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TestSprite.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

using namespace lumi;
using lumi::testing::TestSprite;

namespace {

std::vector<double> at(const BezierPath& path, double p) {
    std::vector<double> out;
    path.evaluate(p, out);
    return out;
}

TEST(BezierPathTest, a_through_path_passes_its_points) {
    BezierPath path(BezierSettings::Type::Thru, {{0, 0}, {100, 100}, {200, 0}});
    EXPECT_EQ(at(path, 0), (std::vector<double>{0, 0}));
    EXPECT_EQ(at(path, 0.5), (std::vector<double>{100, 100}));  // equal halves by symmetry
    EXPECT_EQ(at(path, 1), (std::vector<double>{200, 0}));
    EXPECT_GT(at(path, 0.25)[1], 50);  // curved: above the straight line there
}

TEST(BezierPathTest, curviness_zero_gives_straight_pieces) {
    BezierPath path(BezierSettings::Type::Thru, {{0, 0}, {100, 100}, {200, 0}}, 0);
    // A quarter of the path is half of the first of its two pieces, so the point lies midway
    // between (0, 0) and (100, 100).
    const auto p = at(path, 0.25);
    EXPECT_NEAR(p[0], 50, 1e-9);
    EXPECT_NEAR(p[1], 50, 1e-9);
}

TEST(BezierPathTest, a_quadratic_path_is_pulled_by_its_control_point) {
    BezierPath path(BezierSettings::Type::Quadratic, {{0, 0}, {50, 100}, {100, 0}});
    // At the middle the weights are 1/4, 1/2 and 1/4, so y is half of the control point's 100: the
    // path bends towards it without touching it.
    const auto mid = at(path, 0.5);
    EXPECT_NEAR(mid[0], 50, 1e-9);
    EXPECT_NEAR(mid[1], 50, 1e-9);
    EXPECT_EQ(at(path, 1), (std::vector<double>{100, 0}));
}

TEST(BezierPathTest, a_control_point_on_the_line_keeps_the_motion_on_the_line) {
    // A curved arc whose angle and bend are both without variance: the straight line.
    BezierPath path(BezierSettings::Type::Quadratic, {{0, 0}, {50, 0}, {100, 0}});
    for (double p : {0.1, 0.3, 0.6, 0.9}) EXPECT_NEAR(at(path, p)[1], 0, 1e-12);
}

TEST(BezierPathTest, a_single_point_stays_put) {
    BezierPath path(BezierSettings::Type::Thru, {{7, 8}});
    EXPECT_EQ(at(path, 0.5), (std::vector<double>{7, 8}));
}

struct BezierTweenTest : ::testing::Test {
    TweenClock clock;
    std::shared_ptr<TestSprite> sprite = TestSprite::make();
};

TEST_F(BezierTweenTest, a_tween_follows_the_path_and_turns_along_it) {
    TweenVars v;
    v.ease = Ease::linear();
    v.bezier = BezierSettings{{{{"x", 0}, {"y", 0}}, {{"x", 50}, {"y", 100}}, {{"x", 100}, {"y", 0}}},
                              BezierSettings::Type::Quadratic, 1, true, 0, std::nullopt};
    clock.to(sprite, 1, v);
    clock.advance(0.5);
    EXPECT_NEAR(sprite->x, 50, 1e-9);
    EXPECT_NEAR(sprite->y, 50, 1e-9);
    EXPECT_NEAR(sprite->rotation, 0, 1e-9);  // level at the top of the arc
    clock.advance(0.5);
    // The arc ends in the direction from the control point (50, 100) to (100, 0), which is 50
    // across and -100 in y.
    EXPECT_NEAR(sprite->rotation, std::atan2(-100, 50), 1e-9);
}

TEST_F(BezierTweenTest, points_may_leave_out_properties) {
    // Set before the tween is made, as this is the y the first point lacks.
    sprite->y = 30;
    TweenVars v;
    v.ease = Ease::linear();
    v.bezier = BezierSettings{{{{"x", 0}}, {{"x", 100}, {"y", 60}}}, BezierSettings::Type::Thru, 0, false, 0, std::nullopt};
    clock.to(sprite, 1, v);
    clock.advance(0.5);
    EXPECT_NEAR(sprite->x, 50, 1e-9);
    EXPECT_NEAR(sprite->y, 45, 1e-9);  // from the sprite's own 30 to 60
}

TEST_F(BezierTweenTest, a_path_from_data_with_its_own_curve) {
    auto settings = Object::make();
    auto path = Object::make();
    auto points = Array::make();
    for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {200, 0}}) {
        auto p = Object::make();
        p->set("x", Value(x));
        p->set("y", Value(y));
        points->push(Value(p));
    }
    path->set("values", Value(points));
    path->set("type", Value("thru"));
    // The ease is given inside the path data and must become the tween's own. With the default
    // ease-out the sprite would be past 100 at half time.
    path->set("ease", Value("Linear.easeNone"));
    settings->set("bezier", Value(path));
    TweenVars v = TweenVars::fromValue(Value(settings));
    ASSERT_TRUE(v.bezier);
    EXPECT_EQ(v.bezier->points.size(), 3u);
    auto t = clock.to(sprite, 1, v);
    EXPECT_EQ(t->ease(), Ease::linear());
    clock.advance(0.5);
    EXPECT_NEAR(sprite->x, 100, 1e-9);
}

}  // namespace
