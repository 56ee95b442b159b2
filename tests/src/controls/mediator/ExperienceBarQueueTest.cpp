/*
 * Checks the queue as plain arithmetic and list handling, with no view or tween behind it. An xp
 * value becomes a share of the bar, the shares line up to be animated one after another, and a
 * share becomes a width. The tests also fix the caller's side: a push that returns true starts a
 * run, and next() is then called until it comes back empty, which ends that run.
 */
#include "controls/mediator/ExperienceBarQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lumi {
namespace {

TEST(ExperienceBarQueueTest, the_fraction_is_the_share_of_the_level_span_kept_within_the_bar) {
    struct Row {
        double xp, floor, next, fraction;
    };
    const double nan = std::nan("");
    // The first row is (150 - 100) / (300 - 100) = 0.25. The tiny span gives 50 / 0.5 = 100, cut
    // to 1. An empty span would divide by zero, and a NaN compares false with everything, so a
    // plain clamp would let it through; both must give 0.
    for (const Row& row : std::vector<Row>{{150, 100, 300, 0.25},
                                           {100, 100, 300, 0},
                                           {300, 100, 300, 1},
                                           {350, 300, 700, 0.125},
                                           {50, 100, 300, 0},      // below the floor
                                           {400, 100, 300, 1},     // past the next level
                                           {100, 100, 100, 0},     // an empty span
                                           {150, 100, 100, 0},     // above an empty span
                                           {150, 100, 100.5, 1},   // a tiny span
                                           {nan, 100, 300, 0}}) {  // no number
        EXPECT_DOUBLE_EQ(ExperienceBarQueue::fraction(row.xp, row.floor, row.next), row.fraction)
            << row.xp << " in " << row.floor << ".." << row.next;
    }
}

TEST(ExperienceBarQueueTest, a_lower_fraction_queues_a_full_bar_and_a_reset_before_it_and_values_wait_behind_a_run) {
    ExperienceBarQueue queue;
    EXPECT_TRUE(queue.push(0.25)) << "the first value starts the animation";
    EXPECT_FALSE(queue.push(0.5)) << "a value during the run waits";
    EXPECT_FALSE(queue.push(0.1));
    // The newest value pushed counts as shown, although nothing has been taken from the queue yet.
    EXPECT_DOUBLE_EQ(queue.shownFraction(), 0.1);
    std::vector<double> drained;
    while (auto v = queue.next()) drained.push_back(*v);
    EXPECT_EQ(drained, (std::vector<double>{0.25, 0.5, 1, 0, 0.1}));
    EXPECT_FALSE(queue.animating());
    // The empty next() above ended the run, so this push starts a new one.
    EXPECT_TRUE(queue.push(0.1)) << "the same fraction again is no level-up";
    EXPECT_EQ(queue.queued(), (std::deque<double>{0.1}));
}

TEST(ExperienceBarQueueTest, a_level_gained_with_a_higher_fraction_still_fills_and_resets_the_bar) {
    struct Row {
        int firstLevel;
        double second;
        int secondLevel;
        std::deque<double> queued;
    };
    // A higher level adds the 1, 0 pair even when the fraction rises, and only one pair when the
    // fraction falls as well. The last row goes from level 3 to 2, which counts as no gain.
    for (const Row& row : std::vector<Row>{{2, 0.25, 3, {0.2, 1, 0, 0.25}},
                                           {1, 0.25, 2, {0.2, 1, 0, 0.25}},
                                           {2, 0.1, 3, {0.2, 1, 0, 0.1}},
                                           {2, 0.25, 2, {0.2, 0.25}},
                                           {3, 0.25, 2, {0.2, 0.25}}}) {
        ExperienceBarQueue queue;
        queue.push(0.2, row.firstLevel);
        queue.push(row.second, row.secondLevel);
        EXPECT_EQ(queue.queued(), row.queued) << row.firstLevel << " to " << row.secondLevel;
    }
}

TEST(ExperienceBarQueueTest, the_target_width_runs_from_the_minimum_to_the_bar_less_its_margin) {
    ExperienceBarQueue queue;
    EXPECT_DOUBLE_EQ(queue.targetWidth(1, 218), 200) << "the default margin is 18";
    queue.minimumWidth = 20;
    EXPECT_DOUBLE_EQ(queue.targetWidth(0, 218), 20);
    // Halfway between 20 and 218 - 18 = 200: 20 + 0.5 * 180 = 110.
    EXPECT_DOUBLE_EQ(queue.targetWidth(0.5, 218), 110);
    EXPECT_DOUBLE_EQ(queue.targetWidth(1, 218), 200);
}

}  // namespace
}  // namespace lumi
