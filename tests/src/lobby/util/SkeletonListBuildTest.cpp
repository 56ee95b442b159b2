/*
 * Feeds a small, complete set of lobby inputs to the list builder and compares the resulting
 * pages. demo() supplies inputs that build without errors, and a test replaces just the part it is
 * about. summary() flattens the pages to strings, so order, card types and ids are checked in one
 * comparison.
 */
#include "lobby/util/SkeletonListBuild.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/spec/GameSettings.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

using namespace lumi;

namespace {

std::shared_ptr<SlotMachineSpec> machine(int id, bool tournament = false) {
    auto spec = std::make_shared<SlotMachineSpec>();
    spec->setId(id);
    spec->setTheme("Gold Rush " + std::to_string(id));
    spec->tournament = tournament;
    return spec;
}

Ref<Array> idArray(std::vector<int> list) {
    std::vector<Value> values;
    for (int id : list) values.emplace_back(id);
    return Array::make(std::move(values));
}

// Each type gets two cards, and the expected pages hold at most two, so the five ordinary machines
// spread over pages of 2, 2 and 1.
Value pagesWith(std::vector<std::string> types) {
    auto pages = Object::make();
    for (const auto& type : types) pages->set(type, Value(Array::make({Value("Card"), Value("Card")})));
    return Value(pages);
}

// Machines 100 to 104 and the tournament machine 110; featured 102; main 100 to 104 and 110.
LobbyListInputs demo() {
    LobbyListInputs in;
    for (int id = 100; id <= 104; ++id) in.slotSpecs.push_back(machine(id));
    in.slotSpecs.push_back(machine(110, true));
    auto settings = std::make_shared<GameSettings>();
    settings->featureLobbySpecId = 102;
    settings->slotsLobbySpecIds = idArray({100, 101, 102, 103, 104, 110});
    settings->slotsLobbySlotsTournamentSpecIds = idArray({110});
    in.settings = settings;
    in.pages = pagesWith({"Front", "Skeletons"});
    in.appVersion = "1.12.33";
    return in;
}

// One line per page, with each card as type/specId. An empty slot prints as "-" so that it keeps
// its place in the line instead of being dereferenced.
std::vector<std::string> summary(const LobbyLists& lists) {
    std::vector<std::string> out;
    for (const auto& page : lists.mainList) {
        std::string line = page->_type + ":";
        for (const auto& card : page->specs) line += " " + (card ? card->_type + "/" + std::to_string(card->specId) : "-");
        out.push_back(line);
    }
    return out;
}

TEST(SkeletonListBuildTest, FrontPageThenSkeletonPagesAndNoTournamentList) {
    const LobbyLists lists = SkeletonListBuild::build(demo());
    // Machine 102 appears twice, as the featured card and in its normal place. Machine 110 is
    // among the main ids too, yet no page shows it because it is a tournament machine.
    EXPECT_EQ(summary(lists), (std::vector<std::string>{"Front: FeaturedSkeleton/102 PersistentPromotion/0",
                                                         "Skeletons: Skeleton/100 Skeleton/101",
                                                         "Skeletons: Skeleton/102 Skeleton/103",
                                                         "Skeletons: Skeleton/104"}));
    EXPECT_TRUE(lists.tournamentList.empty());
    EXPECT_TRUE(lists.errors.empty());
    // The tournament machine keeps its own kind and map; the featured card is a copy.
    ASSERT_TRUE(lists.maps.slotsTournaments.count(110));
    EXPECT_EQ(lists.maps.slotsTournaments.at(110)->_type, "SlotsTournament");
    // Compares addresses, not contents: were the two the same object, marking the card as featured
    // would also change the entry in the map.
    EXPECT_NE(lists.mainList[0]->specs[0].get(), lists.maps.slots.at(102).get());
    EXPECT_EQ(lists.maps.slots.at(102)->_type, "Skeleton");
    EXPECT_TRUE(lists.mainList[0]->specs[0]->featuredGame);
}

TEST(SkeletonListBuildTest, MissingPageTypesAreReportedAndLeaveTheListEmpty) {
    struct Case {
        std::vector<std::string> types;
        std::string error;
    };
    // Each row leaves out one of the two page types. One missing type is enough to empty the whole
    // main list, even though the other is defined, and exactly one error names it.
    for (const Case& c : {Case{{"Front"}, "Type \"Skeletons\" not defined in \"Pages.json\"."},
                          Case{{"Skeletons"}, "Type \"Front\" not defined in \"Pages.json\"."}}) {
        LobbyListInputs in = demo();
        in.pages = pagesWith(c.types);
        const LobbyLists lists = SkeletonListBuild::build(in);
        EXPECT_TRUE(lists.mainList.empty()) << c.error;
        EXPECT_EQ(lists.errors, (std::vector<std::string>{c.error}));
    }
}

}  // namespace
