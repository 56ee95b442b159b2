/*
 * Checks the level table, which turns the experience needed for each step into running totals and
 * answers which level a total belongs to. The level lookup remembers the last experience asked
 * for, so the cases cover rising, repeated and falling requests.
 */
#include "server/dataModel/spec/LevelSpec.h"

#include <gtest/gtest.h>

#include "platform/trace/DebugTraceCapture.h"
#include "server/dataModel/spec/GameSpecs.h"
#include "src/server/support/SpecStoreFixture.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

std::shared_ptr<LevelSpec> table() {
    auto spec = std::make_shared<LevelSpec>();
    spec->setXpToNextLevel({0, 100, 200});
    return spec;
}

}  // namespace

TEST(LevelSpecTest, the_absolute_table_is_the_running_sum_from_entry_one) {
    // Entry 0 stands for no step, so level 1 starts at 0, level 2 at 100 and level 3 at 100 + 200
    // = 300.
    EXPECT_EQ(table()->absXpToLevel(), (std::vector<double>{0, 100, 300}));
    LevelSpec empty;
    EXPECT_TRUE(empty.absXpToLevel().empty());
}

TEST(LevelSpecTest, the_level_of_an_experience_counts_the_levels_begun) {
    // A total equal to a floor already counts as the new level: 99 is level 1 and 100 is level 2.
    // Beyond the last floor the level stays at 3.
    const std::pair<double, int32_t> cases[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {1e9, 3}};
    for (const auto& [xp, level] : cases) {
        // Captures the warning that asking for -1 sets off, as it is lower than the cached 0.
        DebugTraceCapture quiet;
        auto spec = table();
        spec->getLevelByXp(-1);  // away from the cached 0
        EXPECT_EQ(spec->getLevelByXp(xp), level) << xp;
    }
    // Asks one object for rising totals, so each answer has to be right with the previous one
    // still cached.
    auto rising = table();
    for (const auto& [xp, level] : cases) EXPECT_EQ(rising->getLevelByXp(xp), level) << xp;
}

TEST(LevelSpecTest, floors_and_next_levels_come_from_the_table) {
    const auto spec = table();
    // Levels outside the table, on either side, have a floor of 0.
    const std::pair<int32_t, double> floors[] = {{1, 0}, {2, 100}, {3, 300}, {4, 0}, {0, 0}, {-1, 0}};
    for (const auto& [level, floor] : floors) EXPECT_EQ(spec->getLevelXpFloor(level), floor) << level;
    // The answer is the total at which the next level begins, not the distance to it: level 2
    // gives 300, not 200. The last level and unknown levels give 4294967295, the largest unsigned
    // 32-bit number, which works as a goal out of reach.
    const std::pair<int32_t, double> next[] = {{1, 100}, {2, 300}, {3, 4294967295.0}, {4, 4294967295.0}, {0, 4294967295.0}};
    for (const auto& [level, xp] : next) EXPECT_EQ(spec->getXpToNextLevel(level), xp) << level;
}

TEST(LevelSpecTest, asking_with_less_experience_than_last_time_warns_and_computes_again) {
    DebugTraceCapture trace;
    auto spec = table();
    EXPECT_EQ(spec->getLevelByXp(0), 1);
    EXPECT_TRUE(trace.lines().empty());
    EXPECT_EQ(spec->getLevelByXp(150), 2);
    EXPECT_EQ(spec->getLevelByXp(50), 1);
    // The number in the warning is the new, lower total of 50, not the 150 held in the cache.
    EXPECT_EQ(trace.lines(),
              std::vector<std::string>{"LevelSpec::getLevelByXp - warning current xp lower than cached xp(50)"});
}

TEST(LevelSpecTest, is_mapped_from_static_data) {
    SpecStoreFixture fixture;
    fixture.specs.initialize(
        SpecStoreFixture::json(R"([{"_type": "com.server.LevelSpec", "id": 1, "xpToNextLevel": [0, 10, 20, 40]}])"));
    auto spec = fixture.specs.getSpecAs<LevelSpec>("LevelSpec", 1);
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->absXpToLevel(), (std::vector<double>{0, 10, 30, 70}));
    // The sums are 0, 10, 30 and 70, so 70 just reaches the fourth level.
    EXPECT_EQ(spec->getLevelByXp(70), 4);
}
