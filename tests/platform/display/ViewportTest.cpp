/*
 * Checks how a design area is fitted into a window and how points are converted between the two,
 * using a table for the fit and one worked mapping.
 */
#include "platform/display/Viewport.h"

#include <gtest/gtest.h>

using namespace lumi;

struct LetterboxCase {
    double designW, designH;
    int windowW, windowH;
    Rectangle expected;
};

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, fits_the_design_shape_centred_in_whole_pixels) {
    const auto& c = GetParam();
    EXPECT_EQ(Viewport::letterbox(c.designW, c.designH, c.windowW, c.windowH), c.expected);
}

// The smaller of the two ratios sets the scale and the remaining space is halved. For 2048 x 1152
// in 2560 x 1600 the ratios are 1.25 and about 1.39, so the area is 2560 x 1440 with (1600 - 1440)
// / 2 = 80 above it. A window of size zero yields an empty rectangle.
INSTANTIATE_TEST_SUITE_P(Table, Letterbox,
                         ::testing::Values(LetterboxCase{2048, 1152, 1920, 1080, {0, 0, 1920, 1080}},
                                           LetterboxCase{2048, 1152, 2560, 1600, {0, 80, 2560, 1440}},
                                           LetterboxCase{1728, 1296, 2048, 1536, {0, 0, 2048, 1536}},
                                           LetterboxCase{2048, 1152, 2340, 1080, {210, 0, 1920, 1080}},
                                           LetterboxCase{2048, 1152, 1280, 800, {0, 40, 1280, 720}},
                                           LetterboxCase{1728, 1296, 1536, 2048, {0, 448, 1536, 1152}},
                                           LetterboxCase{2048, 1152, 0, 0, {0, 0, 0, 0}}));

TEST(ViewportTest, maps_stage_points_to_window_pixels_and_back) {
    Viewport v({0, 40, 1280, 720}, 2048, 1152);
    // The scale is 1280 / 2048 = 0.625 on both axes: 1024 gives 640, and 576 gives 360 plus the 40
    // pixel bar, so 400.
    Point screen = v.stageToScreen({1024, 576});
    EXPECT_DOUBLE_EQ(screen.x, 640);
    EXPECT_DOUBLE_EQ(screen.y, 400);
    // The window point (0, 40) is the viewport's corner, so the bar has to be subtracted before
    // scaling back.
    Point stage = v.screenToStage({0, 40});
    EXPECT_DOUBLE_EQ(stage.x, 0);
    EXPECT_DOUBLE_EQ(stage.y, 0);
}
