/*
 * Checks how a prize pool is divided: fixed fractions for the first three places and equal shares
 * of the remainder for the other eligible places. Each row gives a pool, a number of entrants and
 * the fractions, and the test compares the prize of each place, the count of paid places and the
 * text for the shared range.
 */
#include "extras/util/CompetitionPrizeSplit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/dataModel/spec/PrizePool.h"

using namespace lumi;

namespace {

PrizePool pool(double first, double second, double third, double eligible) {
    PrizePool p;
    p.firstPlace = first;
    p.secondPlace = second;
    p.thirdPlace = third;
    p.eligiblePopulation = eligible;
    return p;
}

}  // namespace

TEST(CompetitionPrizeSplitTest, the_pool_pays_three_places_and_shares_the_rest_among_the_eligible) {
    struct Row {
        double pool;
        int32_t entrants;
        PrizePool spec;
        std::vector<double> places;  // what places 1, 2, ... win
        int32_t prizePlaces;
        std::string range;
    };
    const PrizePool usual = pool(0.5, 0.25, 0.125, 0.5);
    // In the first row, 800 pays 400, 200 and 100 and leaves 100. Half of 20 entrants makes 10
    // paid places, so places 4 to 10 share 100 / 7, cut to 14. Seven entrants give 3.5, cut to 3,
    // so nobody shares. With 801 the remainder is 100.125 before rounding, which pays 100. In the
    // last row 8000000000 wraps to -589934592, so just the top three are paid.
    const Row rows[] = {
        {800, 20, usual, {400, 200, 100, 14, 14, 14, 14, 14, 14, 14, 0}, 10, "4-10"},
        {800, 8, usual, {400, 200, 100, 100, 0}, 4, "4"},
        {800, 7, usual, {400, 200, 100, 0}, 3, "N/A"},
        {800, 0, usual, {400, 200, 100, 0}, 3, "N/A"},
        {801, 9, usual, {400, 200, 100, 100, 0}, 4, "4"},
        // Fractions above 1 in sum leave nothing for the rest.
        {800, 20, pool(0.6, 0.3, 0.2, 0.5), {480, 240, 160, 0, 0}, 10, "4-10"},
        // A product beyond the 32-bit range wraps instead of being cast.
        {800, 2000000000, pool(0.5, 0.25, 0.125, 4), {400, 200, 100, 0}, 3, "N/A"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("P " + std::to_string(row.pool) + ", N " + std::to_string(row.entrants));
        const auto split = CompetitionPrizeSplit::of(row.spec, row.pool, row.entrants);
        EXPECT_EQ(split.prizePlaces, row.prizePlaces);
        EXPECT_EQ(split.restRange, row.range);
        for (std::size_t i = 0; i < row.places.size(); ++i) {
            // Places count from 1, so list index i stands for place i + 1. Zero and negative
            // places win nothing.
            EXPECT_EQ(split.prizeFor(static_cast<int32_t>(i + 1)), row.places[i]) << "place " << i + 1;
        }
        EXPECT_EQ(split.prizeFor(0), 0);
        EXPECT_EQ(split.prizeFor(-1), 0);
    }
}
