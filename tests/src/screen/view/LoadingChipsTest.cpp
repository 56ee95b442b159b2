/*
 * Checks how LoadingChips turns a progress value into lit chips, by reading the visibility of
 * plain sprites. Row sets up the chips, resets them and renders their state as text, so each
 * expectation reads as a picture of the row.
 */
#include "screen/view/LoadingChips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

using namespace lumi;

namespace {

struct Row {
    std::vector<std::shared_ptr<DisplayObject>> chips;
    LoadingChips loading;

    explicit Row(int n) {
        for (int i = 0; i < n; ++i) chips.push_back(std::make_shared<Sprite>());
        loading.setChips(chips);
        // Puts the chips in the dark state that the expectations start from.
        loading.reset();
    }
    // "x" for a lit chip, "." for a dark one.
    std::string lit() const {
        std::string out;
        for (const auto& chip : chips) out += chip->visible() ? 'x' : '.';
        return out;
    }
};

}  // namespace

TEST(LoadingChipsTest, five_chips_light_with_the_progress_and_never_darken_before_a_reset) {
    Row row(5);
    // The last chip stays dark even at 1. The final step falls back to 0.1, yet the four lit chips
    // stay lit.
    const struct {
        double progress;
        const char* lit;
    } steps[] = {
        {0, "....."}, {0.3, "xx..."}, {0.8, "xxxx."}, {1, "xxxx."}, {0.1, "xxxx."},
    };
    for (const auto& step : steps) {
        row.loading.setProgress(step.progress);
        EXPECT_EQ(row.lit(), step.lit) << step.progress;
    }
    row.loading.reset();
    EXPECT_EQ(row.lit(), ".....");
    EXPECT_EQ(row.loading.progress(), 0);
}

TEST(LoadingChipsTest, progress_is_held_within_the_whole_and_not_a_number_counts_as_none) {
    const struct {
        double given;
        double held;
        const char* lit;
    } cases[] = {
        {std::nan(""), 0, "....."}, {-0.5, 0, "....."}, {1.7, 1, "xxxx."}, {0.01, 0.01, "x...."},
    };
    for (const auto& c : cases) {
        // A fresh row for each case, since lit chips would carry over.
        Row row(5);
        row.loading.setProgress(c.given);
        EXPECT_EQ(row.loading.progress(), c.held) << c.given;
        EXPECT_EQ(row.lit(), c.lit) << c.given;
    }
}

TEST(LoadingChipsTest, a_single_chip_never_lights_and_no_chips_is_no_fault) {
    // The only chip is also the last.
    Row one(1);
    one.loading.setProgress(1);
    EXPECT_EQ(one.lit(), ".");
    Row none(0);
    none.loading.setProgress(0.5);
    EXPECT_EQ(none.loading.progress(), 0.5);
}
