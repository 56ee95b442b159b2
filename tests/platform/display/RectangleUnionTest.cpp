/*
 * Runs a table of rectangle sets through one RectangleUnion and checks the pieces it returns.
 * Three checks complement each other: the summed area matches the union, no two pieces intersect,
 * and a grid of points agrees with the given rectangles. Where a row names an exact cut, the
 * pieces and their order are compared as well.
 */
#include "platform/display/RectangleUnion.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumi;

namespace {

struct Case {
    const char* name;
    std::vector<Rectangle> given;
    // Overlaps count once: the cross is 10 * 30 + 30 * 10 less the shared 10 * 10, which makes
    // 500.
    double area;                     // of the union
    std::vector<Rectangle> expected; // when the exact cut matters; empty: not checked
};

// A plain sum counts overlaps twice, so it equals the area of the union only for disjoint pieces.
// The pairwise check in the test establishes that.
double areaOf(std::span<const Rectangle> rects) {
    double a = 0;
    for (const Rectangle& r : rects) a += r.width * r.height;
    return a;
}

}  // namespace

TEST(RectangleUnionTest, cuts_a_union_into_disjoint_rectangles_that_cover_exactly_the_given_ones) {
    const Case cases[] = {
        {"reel columns of 3, 4 and 3 rows side by side: the tall column's ends and one band across",
         {{0, 67.5, 135, 405}, {135, 0, 135, 540}, {270, 67.5, 135, 405}},
         135 * 405 * 2 + 135 * 540,
         {{135, 0, 135, 67.5}, {0, 67.5, 405, 405}, {135, 472.5, 135, 67.5}}},
        {"equal neighbours become one rectangle", {{0, 0, 10, 20}, {10, 0, 10, 20}}, 400, {{0, 0, 20, 20}}},
        {"a rectangle inside another adds nothing", {{0, 0, 50, 50}, {10, 10, 5, 5}}, 2500, {{0, 0, 50, 50}}},
        {"a cross", {{10, 0, 10, 30}, {0, 10, 30, 10}}, 500, {}},
        {"the same rectangle twice", {{1, 2, 3, 4}, {1, 2, 3, 4}}, 12, {{1, 2, 3, 4}}},
        {"empty rectangles take no part", {{0, 0, 0, 10}, {5, 5, 10, -1}, {2, 2, 2, 2}}, 4, {{2, 2, 2, 2}}},
        {"nothing", {}, 0, {}},
        {"rectangles come in the order of their tops", {{0, 10, 5, 5}, {20, 0, 5, 30}}, 175,
         {{20, 0, 5, 30}, {0, 10, 5, 5}}},
    };
    RectangleUnion u;  // one object for every row: assigning again starts afresh
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        u.assign(c.given);
        const auto out = u.rectangles();
        EXPECT_DOUBLE_EQ(areaOf(out), c.area);
        for (std::size_t i = 0; i < out.size(); ++i) {
            for (std::size_t j = i + 1; j < out.size(); ++j) {
                EXPECT_FALSE(out[i].intersects(out[j])) << i << " " << j;
            }
        }
        // The row without rectangles also has an empty list here and skips this comparison; its
        // expected area of 0 still guards it.
        if (!c.expected.empty()) {
            EXPECT_EQ(std::vector<Rectangle>(out.begin(), out.end()), c.expected);
        }
        // Every point of a grid over the case lies in the union exactly when it lies in a given rectangle.
        for (double y = -2.5; y < 560; y += 2.5)
            for (double x = -2.5; x < 420; x += 2.5) {
                // The step of 2.5 is exact in binary and lands on edges such as 67.5 and 135, so
                // the grid also tests which side of a shared edge a point belongs to. It reaches
                // beyond the largest case, 405 by 540, to catch hits outside.
                bool inGiven = false;
                for (const Rectangle& r : c.given) inGiven = inGiven || r.contains(x, y);
                ASSERT_EQ(u.contains(x, y), inGiven) << x << "," << y;
            }
    }
}
