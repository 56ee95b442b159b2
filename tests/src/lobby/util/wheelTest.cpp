#include "lobby/util/wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace lumi {
namespace {

constexpr double pi = std::numbers::pi;

TEST(wheel, turns_at_least_once_in_its_direction_and_settles_on_the_target) {
    struct Row {
        double prevRad;
        bool ccw;
        unsigned loops;
        double radians;
        double expected;
    };
    const Row rows[] = {
        {0, false, 4, 1.0, 26.132741228718345},      // 8 pi + 1
        {0.5, false, 4, 1.0, 32.415926535897931},    // the turn it is in first: 10 pi + 1
        {-0.5, false, 4, 1.0, 32.415926535897931},   // the same from the negative reading
        {0, true, 4, 1.0, -30.415926535897931},      // -10 pi + 1
        {0, false, 0, 0, 2 * pi},                    // no loops still turns once
        {0, false, 4, 3 * pi / 4, 27.488935718910690},  // eight wedges, wedge 3
        {3 * pi / 4, false, 4, 3 * pi / 4, 3 * pi / 4 + (2 * pi - 3 * pi / 4) + 8 * pi + 3 * pi / 4},
        {2 * pi, false, 1, 0, 2 * pi + 2 * pi + 2 * pi},  // at rest on a whole turn: r is 0
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.prevRad << (row.ccw ? " ccw " : " cw ") << row.loops << " " << row.radians);
        const double angle = wheel(row.prevRad, row.ccw, row.loops, row.radians);
        EXPECT_NEAR(angle, row.expected, 1e-9);
        const double settled = std::remainder(angle - row.radians, 2 * pi);
        EXPECT_NEAR(settled, 0, 1e-9) << "stops at the target modulo a turn";
        EXPECT_GE(std::abs(angle - row.prevRad), 2 * pi - 1e-9) << "at least one full turn";
    }
}

}  // namespace
}  // namespace lumi
