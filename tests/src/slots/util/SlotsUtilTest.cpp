/*
 * Tests the lookups that pick slot machine specs out of a spec store or its start-up data, the
 * request sent for a single spec, and the ordering of players. The lookups share a store filled
 * with two machines and one level spec, so both a wrong type and an unknown id can be tried. The
 * ordering tests need no store: they check the comparison pair by pair, then sort a whole list
 * with it.
 */
#include "slots/util/SlotsUtil.h"

#include <gtest/gtest.h>

#include "platform/json/JsonWriter.h"
#include "server/dataModel/spec/LevelSpec.h"
#include "server/dataModel/spec/StartupData.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "src/server/support/SpecStoreFixture.h"
#include "src/slots/support/SlotsSpecMapping.h"

namespace lumi {
namespace {

// Reduces a comparison result to -1, 0 or 1, since only its sign matters: for -37 it gives 0 - 1 =
// -1.
int sign(int value) { return (value > 0) - (value < 0); }

struct Player {
    int32_t place = 0;
    std::string playerId;
};

class SlotsUtilTest : public ::testing::Test {
protected:
    SlotsUtilTest() {
        // The classes must be registered before the specs are loaded, because the entries name
        // their types.
        registerSlotsClasses(store.registry);
        store.specs.initialize(testing::SlotsSpecMapping::json(R"([
            {"_type": "x.SlotMachineSpec", "id": 7, "theme": "Gold"},
            {"_type": "x.SlotMachineSpec", "id": 9, "theme": "Silver"},
            {"_type": "x.LevelSpec", "id": 8}])"));
    }

    testing::SpecStoreFixture store;
};

TEST_F(SlotsUtilTest, slot_machine_specs_are_found_in_the_store_by_id) {
    const auto gold = SlotsUtil::getSlotsSpec(store.specs, 7);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->theme(), "Gold");
    EXPECT_FALSE(SlotsUtil::getSlotsSpec(store.specs, 8)) << "a level spec is no slot machine";
    // Id 10 is in the store under no type at all, unlike 8 above.
    EXPECT_FALSE(SlotsUtil::getSlotsSpec(store.specs, 10));

    const auto all = SlotsUtil::getSlotsSpecs(store.specs);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at(7), gold);
    EXPECT_EQ(all.at(9)->theme(), "Silver");
}

TEST_F(SlotsUtilTest, the_start_up_data_lists_the_machines_it_was_given) {
    EXPECT_FALSE(SlotsUtil::getStartupDataSlotsSpec(store.specs, 7)) << "no start-up data yet";
    auto startup = std::make_shared<StartupData>();
    // Lists machine 9 and a level spec, but not 7. The store knows 7, so finding it below would
    // mean that the wrong source was searched.
    startup->slotSpecs = {SlotsUtil::getSlotsSpec(store.specs, 9), store.specs.getSpec("LevelSpec", 8)};
    store.specs.setStartupData(Value(std::shared_ptr<HostObject>(startup)));
    EXPECT_EQ(SlotsUtil::getStartupDataSlotsSpec(store.specs, 9), SlotsUtil::getSlotsSpec(store.specs, 9));
    EXPECT_FALSE(SlotsUtil::getStartupDataSlotsSpec(store.specs, 7));
    EXPECT_FALSE(SlotsUtil::getStartupDataSlotsSpec(store.specs, 8));
}

TEST_F(SlotsUtilTest, a_spec_request_names_the_type_and_the_one_id) {
    EXPECT_EQ(json::write(SlotsUtil::getSpecDataObj(7)), R"({"specs":{"type":"SlotMachineSpec","ids":[7]}})");
}

TEST(SlotsUtilOrderTest, players_go_by_place_then_by_the_number_their_id_begins_with) {
    struct Row {
        int32_t placeA;
        const char* idA;
        int32_t placeB;
        const char* idB;
        int order;
    };
    // Leading zeros don't count, so "007" ties with "7". Ids beyond 64 bits still compare by
    // value: 2^64 + 1 comes after 2^64, where clamping would make them equal. The last row has the
    // extreme places, whose difference would overflow 32 bits.
    const Row rows[] = {
        {1, "100", 2, "12", -1},
        {2, "1", 1, "999", 1},
        {3, "12", 3, "100", -1},
        {3, "100", 3, "12", 1},
        {3, "42", 3, "42", 0},
        {3, "007", 3, "7", 0},
        {3, " 12", 3, "13", -1},
        {3, "12abc", 3, "100", -1},
        {3, "-5", 3, "3", -1},
        {3, "-5", 3, "-12", 1},
        {3, "-0", 3, "0", 0},
        {3, "99999999999999999999", 3, "100000000000000000000", -1},
        {3, "18446744073709551617", 3, "18446744073709551616", 1},
        // Ids that begin with no number come after those that do, by their text.
        {3, "abc", 3, "12", 1},
        {3, "12", 3, "abc", -1},
        {3, "abc", 3, "abd", -1},
        {3, "abc", 3, "abc", 0},
        {3, "", 3, "5", 1},
        {3, "", 3, "", 0},
        {-2147483647 - 1, "1", 2147483647, "1", -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(sign(SlotsUtil::comparePlaces(row.placeA, row.idA, row.placeB, row.idB)), row.order)
            << row.placeA << " " << row.idA << " / " << row.placeB << " " << row.idB;
        // Swapping the players must flip the sign, or a sort could not rely on the comparison.
        EXPECT_EQ(sign(SlotsUtil::comparePlaces(row.placeB, row.idB, row.placeA, row.idA)), -row.order)
            << "the other way round: " << row.idA << " / " << row.idB;
    }
    // By text "10" would come before "9"; as numbers 9 is smaller.
    EXPECT_LT(SlotsUtil::sortByPlace(Player{1, "9"}, Player{1, "10"}), 0);
}

TEST(SlotsUtilOrderTest, standings_sort_into_one_order_whatever_the_ids_hold) {
    std::vector<std::shared_ptr<Player>> players;
    for (const auto& [place, id] : std::vector<std::pair<int32_t, std::string>>{
             {2, "zed"}, {1, "100"}, {2, "12"}, {1, "bob"}, {2, "3"}, {1, "12"}, {2, "alf"}, {1, "012"}})
        players.push_back(std::make_shared<Player>(Player{place, id}));
    // A null in the middle of the list must be tolerated and end up last.
    players.insert(players.begin() + 3, nullptr);
    SlotsUtil::sortPlayersByPlace(players);
    std::vector<std::string> order;
    for (const auto& p : players) order.push_back(p ? std::to_string(p->place) + ":" + p->playerId : "none");
    // "12" and "012" compare equal, and they keep the order in which they were added.
    EXPECT_EQ(order, (std::vector<std::string>{"1:12", "1:012", "1:100", "1:bob", "2:3", "2:12", "2:alf", "2:zed", "none"}));
}

}  // namespace
}  // namespace lumi
