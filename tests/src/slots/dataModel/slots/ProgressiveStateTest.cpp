/*
 * Checks the value of a progressive tier at a given time, worked out from the seed and maximum of
 * its spec and the start, max and reset dates of the tier. The tests build tiers in memory, place
 * them in a state and pass the time in themselves, so no clock takes part. Values are compared
 * first along the rise, then exactly at its ends, then by tier index.
 */
#include "slots/dataModel/slots/ProgressiveState.h"

#include <gtest/gtest.h>

#include <optional>

#include "slots/dataModel/spec/ProgressiveTierSpec.h"

using namespace lumi;

namespace {

constexpr double S = 1000;  // ms per second

// A date passed as nullopt is not assigned, which keeps a missing date distinct from a date of 0;
// the rows rely on this, as 0 is a valid start.
std::shared_ptr<ProgressiveTier> tier(std::optional<double> start, std::optional<double> max, std::optional<double> reset,
                                      double won = 0) {
    auto t = std::make_shared<ProgressiveTier>();
    if (start) t->start = Date{*start};
    if (max) t->max = Date{*max};
    if (reset) t->reset = Date{*reset};
    t->won = won;
    return t;
}

ProgressiveTierSpec spec(double seed, double max) {
    ProgressiveTierSpec s;
    s.seed = seed;
    s.max = max;
    return s;
}

}  // namespace

// The expected values follow seed + (max - seed) * elapsed / (max date - start), with the time
// held at the reset if that comes first. With a reset at 60 s of a 100 s rise, a time of 80 s
// counts as 60 s: 1000 + 1000 * 0.6 = 1600.
TEST(ProgressiveStateTest, a_tier_rises_linearly_from_its_seed_and_stands_still_from_its_reset_or_max) {
    struct Row {
        const char* what;
        std::optional<double> start, max, reset;
        double time;
        double value;
    };
    // Epoch milliseconds of realistic size: only the distance from the start may count, so 25 s of
    // 100 s gives 1250 here as it would from 0.
    const double base = 1'700'000'000'000;
    const Row rows[] = {
        {"before the start: exactly the seed", 0, 100 * S, 100 * S, -5 * S, 1000},
        {"at the start", 0, 100 * S, 100 * S, 0, 1000},
        {"half way", 0, 100 * S, 100 * S, 50 * S, 1500},
        {"a tenth of the way", 0, 100 * S, 100 * S, 10 * S, 1100},
        {"at the max", 0, 100 * S, 100 * S, 100 * S, 2000},
        {"after the max: exactly the maximum", 0, 100 * S, 100 * S, 200 * S, 2000},
        {"after a reset before the max: the value at the reset", 0, 100 * S, 60 * S, 80 * S, 1600},
        {"before a reset before the max: still rising", 0, 100 * S, 60 * S, 30 * S, 1300},
        {"a reset after the max: held at the max", 0, 100 * S, 150 * S, 120 * S, 2000},
        {"epoch times", base, base + 100 * S, base + 100 * S, base + 25 * S, 1250},
        {"a max at the start: the maximum", 10 * S, 10 * S, 10 * S, 10 * S, 2000},
        {"a max before the start: the maximum", 10 * S, 5 * S, 20 * S, 0, 2000},
        {"a reset before the start never goes below the seed", 50 * S, 100 * S, 20 * S, 70 * S, 1000},
        {"no reset: rising to the max", 0, 100 * S, std::nullopt, 75 * S, 1750},
        {"no start: the seed", std::nullopt, 100 * S, 100 * S, 50 * S, 1000},
        {"no max: the seed", 0, std::nullopt, 100 * S, 50 * S, 1000},
    };
    const ProgressiveTierSpec tierSpec = spec(1000, 2000);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ProgressiveState state;
        state.tiers = {tier(row.start, row.max, row.reset)};
        // This comparison allows a few units of rounding in the last place; the ends of the rise
        // are held to exact equality in the next test.
        EXPECT_DOUBLE_EQ(state.getValueOfTier(tierSpec, 0, row.time), row.value);
    }
}

TEST(ProgressiveStateTest, the_ends_of_the_rise_are_exact) {
    ProgressiveState state;
    state.tiers = {tier(0, 100 * S, 100 * S)};
    EXPECT_EQ(state.getValueOfTier(spec(1000, 2000), 0, -5 * S), 1000);
    EXPECT_EQ(state.getValueOfTier(spec(1000, 2000), 0, 200 * S), 2000);
    // Neither 0.1 nor 0.7 has an exact binary form, so an end value that is off by one rounding
    // step fails here.
    EXPECT_EQ(state.getValueOfTier(spec(0.1, 0.7), 0, 1e15), 0.7);
}

TEST(ProgressiveStateTest, each_index_reads_its_own_tier_and_one_beyond_the_tiers_is_0) {
    ProgressiveState state;
    // The second tier has a won amount of 5000, yet half way through its 10 s it is still worth
    // 150: the amount won does not enter the value.
    state.tiers = {tier(0, 100 * S, 100 * S), tier(0, 10 * S, 10 * S, 5000)};
    EXPECT_EQ(state.getValueOfTier(spec(100, 200), 0, 50 * S), 150);
    EXPECT_EQ(state.getValueOfTier(spec(100, 200), 1, 5 * S), 150);
    // Both ends of the index are covered: 2 is the first past the two tiers, and -1 must give 0
    // too instead of reading before the list.
    for (int32_t index : {2, 3, -1}) EXPECT_EQ(state.getValueOfTier(spec(100, 200), index, 50 * S), 0) << index;
    EXPECT_EQ(ProgressiveState().getValueOfTier(spec(100, 200), 0, 0), 0);
}
