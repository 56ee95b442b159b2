/*
 * Loads two free-chip specs through the spec store and checks which minimum bet each gives for a
 * level.
 */
#include "server/dataModel/spec/FreeChipSpec.h"

#include <gtest/gtest.h>

#include "server/dataModel/spec/GameSpecs.h"
#include "src/server/support/SpecStoreFixture.h"

using namespace lumi;
using namespace lumi::testing;

// The static data's table: level keys as texts, out of order, one with an empty list.
TEST(FreeChipSpecTest, the_minimum_bet_is_the_first_of_the_highest_level_key_not_above_the_level) {
    SpecStoreFixture store;
    store.specs.initialize(SpecStoreFixture::json(R"([
        {"_type": "x.FreeChipSpec", "id": 1, "chipDripMinutes": 60, "hourlyBonusScalar": {"default": 1.5},
         "validLineBetsByLevel": {"10": [500, 1000], "1": [100, 200], "5": [250], "20": []}},
        {"_type": "x.FreeChipSpec", "id": 2, "chipDripMinutes": 60}
    ])"));
    const auto spec = store.specs.getSpecAs<FreeChipSpec>("FreeChipSpec", 1);
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->chipDripMinutes, 60);
    // Level 9 lies between the keys 5 and 10, so key 5 answers with 250. Level 0 is below the
    // lowest key and gives 0. From 20 up the empty list is chosen and gives 0, with no step back
    // to key 10's 500. The keys must compare as numbers: as texts, "20" comes before "4".
    const std::pair<int32_t, double> cases[] = {{0, 0}, {1, 100}, {4, 100}, {5, 250}, {9, 250},
                                                {10, 500}, {19, 500}, {20, 0}, {99, 0}};
    for (const auto& [level, bet] : cases) EXPECT_EQ(spec->getMinBet(level), bet) << "level " << level;
    const auto bare = store.specs.getSpecAs<FreeChipSpec>("FreeChipSpec", 2);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->getMinBet(10), 0) << "no table";
}
