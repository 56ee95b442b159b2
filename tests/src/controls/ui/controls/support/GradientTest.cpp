/*
 * Checks how Gradient fills in its colour, alpha and ratio lists when createGradientBox is called,
 * and what the resulting box draws. Completion writes into the Gradient itself, so the tests set
 * lists, make a box and then read the lists back from the same object. A second box must leave
 * completed lists alone, while a setter called in between makes the next box complete them again.
 * Lists that cannot form a gradient give no box and a message through the optional problem
 * argument.
 */
#include "controls/ui/controls/support/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/Shape.h"

namespace lumi {
namespace {

// An empty input list here means that its setter is not called and Gradient's default stands. The
// want lists are what the getters return after the first box.
struct Completion {
    const char* name;
    std::vector<uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;
    std::vector<uint32_t> wantColors;
    std::vector<double> wantAlphas;
    std::vector<double> wantRatios;
};

TEST(GradientTest, a_box_completes_the_lists_in_place_once) {
    // Missing colours and alphas repeat the last one given. Missing ratios replace the final
    // interval with even steps: for five colours over {0, 100, 255}, the 155 from 100 to 255 is
    // cut in three, giving 151.67 and 203.33, rounded to 152 and 203. In the rounding row, 0.33
    // and 0.67 become 0 and 1 before the factor 255 applies.
    const std::vector<Completion> rows = {
        {"defaults", {}, {}, {}, {0xFFFFFF, 0x000000}, {1, 1}, {0, 255}},
        {"four colours spread over two ratios", {1, 2, 3, 4}, {1, 0.5}, {0, 255}, {1, 2, 3, 4}, {1, 0.5, 0.5, 0.5}, {0, 85, 170, 255}},
        {"spread from the last two", {1, 2, 3, 4, 5}, {1}, {0, 100, 255}, {1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}, {0, 100, 152, 203, 255}},
        {"fractions scaled", {1, 2}, {1, 1}, {0, 0.5}, {1, 2}, {1, 1}, {0, 127.5}},
        // Spread fractions are rounded before they are scaled: layouts were made that way.
        {"filled_in_fractions_rounded_before_scaling", {1, 2, 3, 4}, {1}, {0, 1}, {1, 2, 3, 4}, {1, 1, 1, 1}, {0, 0, 255, 255}},
        {"more ratios than colours", {0xFF0000}, {0.5}, {0, 128, 255}, {0xFF0000, 0xFF0000, 0xFF0000}, {0.5, 0.5, 0.5}, {0, 128, 255}},
        {"one stop", {0xFF0000}, {1}, {0}, {0xFF0000}, {1}, {0}},
        {"as many ratios as colours", {1, 2, 3}, {1, 1, 1}, {0, 10, 20}, {1, 2, 3}, {1, 1, 1}, {0, 10, 20}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Gradient g;
        // An empty list must not be handed to the setter: it would replace the default, and a
        // gradient without colours or alphas makes no box.
        if (!row.colors.empty()) g.setColors(row.colors);
        if (!row.alphas.empty()) g.setAlphas(row.alphas);
        if (!row.ratios.empty()) g.setRatios(row.ratios);
        std::string problem;
        auto first = g.createGradientBox(40, 20, &problem);
        ASSERT_TRUE(first) << problem;
        EXPECT_EQ(g.colors(), row.wantColors);
        EXPECT_EQ(g.alphas(), row.wantAlphas);
        EXPECT_EQ(g.ratios(), row.wantRatios);
        auto second = g.createGradientBox(40, 20);
        ASSERT_TRUE(second);
        EXPECT_EQ(g.ratios(), row.wantRatios) << "the lists stay as completed";
        ASSERT_EQ(first->fills().size(), 1u);
        EXPECT_EQ(*first->fills()[0].gradient, *second->fills()[0].gradient) << "the same fill";
    }
}

TEST(GradientTest, completed_lists_are_not_scaled_twice_and_a_change_completes_them_again) {
    Gradient g;
    // 0.003 * 255 is 0.765, still not above 1, so the values alone cannot tell that scaling has
    // happened. Scaling again would give about 195.
    g.setRatios({0, 0.003});
    ASSERT_TRUE(g.createGradientBox(10, 10));
    ASSERT_TRUE(g.createGradientBox(10, 10));
    EXPECT_EQ(g.ratios(), (std::vector<double>{0, 0.003 * 255})) << "scaled once, though still none above 1";
    g.setAlphas({1, 1, 0.5});
    ASSERT_TRUE(g.createGradientBox(10, 10));
    EXPECT_EQ(g.colors(), (std::vector<uint32_t>{0xFFFFFF, 0, 0})) << "new alphas complete the colours";
    Gradient fresh;
    ASSERT_TRUE(fresh.createGradientBox(10, 10));
    // The first box has already completed the default lists to two stops. Four colours now reopen
    // the last interval, 0 to 255, in steps of 85, and the last alpha is repeated.
    fresh.setColors({1, 2, 3, 4});
    ASSERT_TRUE(fresh.createGradientBox(10, 10));
    EXPECT_EQ(fresh.ratios(), (std::vector<double>{0, 85, 170, 255})) << "new colours spread the ratios";
    EXPECT_EQ(fresh.alphas(), (std::vector<double>{1, 1, 1, 1}));
}

TEST(GradientTest, lists_that_make_no_gradient_give_no_box_and_say_why) {
    const struct {
        // A single ratio fails here because three colours need an interval to spread over; one
        // colour with one ratio is accepted in the completion table above.
        const char* name;
        std::vector<uint32_t> colors;
        std::vector<double> alphas;
        std::vector<double> ratios;
    } rows[] = {
        {"no colour", {}, {1}, {0, 255}},
        {"no alpha", {1, 2}, {}, {0, 255}},
        {"one ratio to spread from", {1, 2, 3}, {1}, {255}},
        {"ratios going down", {1, 2}, {1, 1}, {255, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Gradient g;
        // The setters run even for empty lists, since an explicitly empty list is one of the cases
        // under test.
        g.setColors(row.colors);
        g.setAlphas(row.alphas);
        g.setRatios(row.ratios);
        std::string problem;
        EXPECT_FALSE(g.createGradientBox(40, 20, &problem));
        EXPECT_FALSE(problem.empty());
    }
}

TEST(GradientTest, the_default_box_runs_white_at_the_top_to_black_at_the_bottom) {
    Gradient g;
    EXPECT_EQ(g.fillType(), "linear");
    EXPECT_DOUBLE_EQ(g.rotation(), 1.5707963267948966);
    auto box = g.createGradientBox(10, 100);
    ASSERT_TRUE(box);
    const Shape::Fill& fill = box->fills()[0];
    EXPECT_EQ(fill.rect, (Rectangle{0, 0, 10, 100}));
    // Only the lowest byte is compared, which is enough for greys. Half a pixel into a height of
    // 100 the ramp has moved about 1 of 255, well inside the margin of 7 that 0xF8 leaves.
    EXPECT_GE(fill.gradient->colorAt(5, 0.5) & 0xFF, 0xF8u);
    EXPECT_LE(fill.gradient->colorAt(5, 99.5) & 0xFF, 0x08u);
    EXPECT_NEAR(double(fill.gradient->colorAt(0.5, 50) & 0xFF), double(fill.gradient->colorAt(9.5, 50) & 0xFF), 2) << "level across";
    // The fill type is read when a box is made, so changing it affects the next box from the same
    // Gradient.
    g.setFillType("radial");
    EXPECT_EQ(g.createGradientBox(10, 100)->fills()[0].gradient->type, GradientFill::Type::Radial);
}

}  // namespace
}  // namespace lumi
