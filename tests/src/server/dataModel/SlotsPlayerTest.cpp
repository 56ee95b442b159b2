/*
 * Checks how a player's free spins are mapped from JSON, looked up and copied, and pins the spec
 * class names that a game reference carries. The spins sit in a map keyed by the machine id as
 * text, while the lookups take that id as a number, so 12 finds the entry "12".
 */
#include "server/dataModel/SlotsPlayer.h"

#include <gtest/gtest.h>

#include "server/dataModel/GameReference.h"
#include "src/server/support/RecordMapping.h"

using namespace lumi;
using namespace lumi::testing;

TEST(SlotsPlayerTest, free_spins_are_looked_up_by_machine) {
    RecordMapping mapping;
    auto player = mapping.build<SlotsPlayer>(
        R"({"lastSpinTime": 99, "freeSpins": {"12": {"spins": 5, "wager": 100, "payLines": [[1, 2], null, [3]]}}})");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->lastSpinTime, Date{99});
    EXPECT_EQ(player->getFreeSpinCount(12), 5);
    // A machine without an entry counts as zero spins, but the record lookup gives null, so a
    // caller has to check before reading through it.
    EXPECT_EQ(player->getFreeSpinCount(13), 0);
    EXPECT_EQ(player->getFreeSpins(13), nullptr);
    ASSERT_TRUE(player->getFreeSpins(12));
    // An outcome off a payline keeps its place as none.
    EXPECT_EQ(player->getFreeSpins(12)->payLines,
              (FreeSpins::PayLines{std::vector<int32_t>{1, 2}, std::nullopt, std::vector<int32_t>{3}}));
}

TEST(SlotsPlayerTest, cloned_free_spins_change_without_changing_the_held_ones) {
    SlotsPlayer player;
    auto held = std::make_shared<FreeSpins>();
    held->spins = 5;
    held->payLines = FreeSpins::PayLines{std::vector<int32_t>{1, 2}};
    player.freeSpins["12"] = held;
    auto copy = player.cloneFreeSpinData();
    // Indexing would insert a null entry if the clone had lost the key, and this check would then
    // stop the test before the null is used.
    ASSERT_TRUE(copy["12"]);
    EXPECT_NE(copy["12"], held);
    copy["12"]->spins = 1;
    (*copy["12"]->payLines)[0]->push_back(3);
    copy["12"]->totalWinnings = 500;
    EXPECT_EQ(held->spins, 5);
    EXPECT_EQ(held->payLines, (FreeSpins::PayLines{std::vector<int32_t>{1, 2}}));
    EXPECT_EQ(held->totalWinnings, 0);
}

TEST(SlotsPlayerTest, game_references_name_the_servers_spec_classes) {
    EXPECT_EQ(GameReference::SLOTS_SPEC, "com.vantrelgames.slots.data.SlotMachineSpec");
    EXPECT_EQ(GameReference::TABLE_SPEC, "com.vantrelgames.tzc.data.TableSpec");
    EXPECT_EQ(GameReference::VIDEO_POKER_SPEC, "com.vantrelgames.videopoker.data.VideoPokerSpec");
    EXPECT_EQ(GameReference::POKER_TABLE_SPEC, "com.vantrelgames.poker.data.PokerTableSpec");
    GameReference poker(GameReference::VIDEO_POKER_SPEC, 12, 12);
    EXPECT_EQ(poker.gameSpecId, 12u);
    EXPECT_EQ(poker.gameId, 12u);
}
