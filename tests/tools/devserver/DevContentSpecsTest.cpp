// The demo static data as the game reads it: the bundle the build packed, through the spec
// store.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "lobby/util/LobbyListBuild.h"
#include "platform/amf3/Amf3Reader.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/spec/FreeChipSpec.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/LevelSpec.h"
#include "slots/dataModel/slots/GeneratedReelSet.h"
#include "slots/dataModel/slots/SpinTypeReelSets.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/SlotsClasses.h"
#include "slots/util/SlotsUtil.h"
#include "src/server/support/SpecStoreFixture.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Decodes the whole packed file on each call, so the tests share no bundle. A file that cannot be
// opened leaves the stream empty, and the reader then gets an empty string.
Value packedBundle() {
    std::ifstream in(std::string(LUMI_DEVSERVER_ASSETS) + "/Amf/Data/Data.amf", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const Amf3Result bundle = Amf3Reader().read(bytes.str());
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void. A failed read is reported here and the test still goes on with the value.
    EXPECT_TRUE(bundle.ok());
    return bundle.value;
}

// Every strip entry of every reel set names one of the machine's symbols.
void expectStripsNameSymbols(const SlotMachineSpec& spec) {
    // An empty reelData makes this pass without checking anything, so callers run makeReels and
    // assert the number of sets first. The checks are not fatal, which lets one run report every
    // wrong name with its set, reel and machine.
    for (std::size_t set = 0; set < spec.reelData.size(); ++set)
        for (std::size_t reel = 0; reel < spec.reelData[set].size(); ++reel)
            for (const std::string& name : spec.reelData[set][reel]->symbols())
                EXPECT_TRUE(spec.getSymbolByName(name)) << spec.id() << ": set " << set << ", reel " << reel << ", " << name;
}

}  // namespace

TEST(DevContentSpecsTest, the_packed_bundle_gives_the_settings_levels_and_free_chips_with_id_1) {
    const Value bundle = packedBundle();
    SpecStoreFixture fixture;
    // The store has to be filled before any lookup below.
    fixture.specs.initializeFromBundle(bundle);
    auto settings = fixture.specs.getSpecAs<GameSettings>("GameSettings", 1);
    auto levels = fixture.specs.getSpecAs<LevelSpec>("LevelSpec", 1);
    auto chips = fixture.specs.getSpecAs<FreeChipSpec>("FreeChipSpec", 1);
    // Fatal checks, since the pointers are dereferenced from here on.
    ASSERT_TRUE(settings);
    ASSERT_TRUE(levels);
    ASSERT_TRUE(chips);
    EXPECT_TRUE(settings->productStoreSpecExperiments.asObject());
    // The two values pin the first level step: 0 XP is level 1, and 100 XP is already level 2.
    EXPECT_EQ(levels->getLevelByXp(0), 1);
    EXPECT_EQ(levels->getLevelByXp(100), 2);
    EXPECT_EQ(chips->chipDripMinutes, 60);
    // The trace has to stay empty, so any line the mapper writes while it builds these specs fails
    // the test.
    EXPECT_TRUE(fixture.mapperTrace.lines.empty());
}

TEST(DevContentSpecsTest, the_packed_bundle_gives_the_demo_slot_machines) {
    const Value bundle = packedBundle();
    SpecStoreFixture fixture;
    // The slot classes are registered before the bundle is loaded, because the machines' specs are
    // built from them. The settings test above does without this step.
    registerSlotsClasses(fixture.registry);
    fixture.specs.initializeFromBundle(bundle);

    const auto lucky = SlotsUtil::getSlotsSpec(fixture.specs, 100);
    ASSERT_TRUE(lucky);
    EXPECT_EQ(lucky->theme(), "LuckyStar");
    EXPECT_EQ(lucky->themeName, "Lucky Star");
    EXPECT_EQ(lucky->mainClass(), "view.slots.LuckyStarView");
    EXPECT_EQ(lucky->windowHeight, 3);
    EXPECT_EQ(lucky->betMultiplier, 20);
    EXPECT_EQ(lucky->paylineCount(), 20);
    EXPECT_EQ(lucky->scatterAnticipationSymbolNames, std::vector<std::string>{"Scatter"});
    EXPECT_TRUE(lucky->hasProgressives);
    ASSERT_EQ(lucky->progressives.size(), 3u);
    // Strictly less: a tier whose seed equals its max fails too.
    for (const auto& tier : lucky->progressives) EXPECT_LT(tier->seed, tier->max);
    for (const char* name : {"Wild", "Scatter"}) {
        const auto symbol = lucky->getSymbolByName(name);
        ASSERT_TRUE(symbol) << name;
        EXPECT_FALSE(symbol->image.empty()) << name;
        EXPECT_GT(symbol->sortOrder, 0) << name;
    }
    // The cast checks which reel class the bundle's data turned into. This machine has one set of
    // strips per spin type, while machine 101 below uses a generated set.
    ASSERT_TRUE(std::dynamic_pointer_cast<SpinTypeReelSets>(lucky->reels));
    EXPECT_EQ(lucky->numReels(), 5);
    // Builds reelData from the reels object, so it comes before the checks on the strips.
    lucky->makeReels();
    ASSERT_EQ(lucky->reelData.size(), 2u) << "the base game's strips and the free spins'";
    for (const auto& set : lucky->reelData) {
        ASSERT_EQ(set.size(), 5u);
        for (const auto& reel : set) {
            EXPECT_GE(reel->symbols().size(), 20u);
            EXPECT_LE(reel->symbols().size(), 32u);
            // Counted per strip and in both sets, so a scatter has to be reachable on each of the
            // five reels.
            EXPECT_GE(reel->countSymbolsByName("Scatter"), 1);
        }
    }
    expectStripsNameSymbols(*lucky);
    // Equal paylines collapse in the set. If two of the 20 were the same, the size would be 19.
    std::set<std::vector<int32_t>> distinct(lucky->paylines().begin(), lucky->paylines().end());
    EXPECT_EQ(distinct.size(), 20u);

    const auto fruit = SlotsUtil::getSlotsSpec(fixture.specs, 101);
    ASSERT_TRUE(fruit);
    ASSERT_TRUE(std::dynamic_pointer_cast<GeneratedReelSet>(fruit->reels));
    fruit->makeReels();
    // One set only, against two for machine 100.
    ASSERT_EQ(fruit->reelData.size(), 1u);
    EXPECT_EQ(fruit->numReels(), 3);
    expectStripsNameSymbols(*fruit);
    EXPECT_TRUE(fixture.mapperTrace.lines.empty());
}

// Builds the lobby three times from the same inputs, changing first the tags and then the app
// version, so each difference in the result comes from that one change.
TEST(DevContentSpecsTest, the_demo_settings_list_the_lobby_and_hide_the_machine_meant_for_the_next_client) {
    const Value bundle = packedBundle();
    SpecStoreFixture fixture;
    registerSlotsClasses(fixture.registry);
    fixture.specs.initializeFromBundle(bundle);
    const auto later = SlotsUtil::getSlotsSpec(fixture.specs, 102);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->minimumClientVersion(), std::optional<std::string>("1.12.34"));

    LobbyListInputs in;
    // All three machines go in, 102 included, so its absence from the first two lists is the work
    // of the build and not of the input.
    for (int id : {100, 101, 102}) in.slotSpecs.push_back(SlotsUtil::getSlotsSpec(fixture.specs, id));
    in.settings = fixture.specs.getSpecAs<GameSettings>("GameSettings", 1);
    auto pages = Object::make();
    // Each page type gets the same three tall cards, which is why the featured page below has
    // three entries.
    for (const char* type : {"Featured", "Talls", "Tournament"})
        pages->set(type, Value(Array::make({Value("Tall"), Value("Tall"), Value("Tall")})));
    in.pages = Value(pages);
    in.appVersion = "1.12.33";
    // Flattens the main list's pages into one row of ids in display order. A null card becomes -1,
    // so it shows up as a mismatch, while the promotion cards give 0.
    auto mainIds = [](const LobbyLists& lists) {
        std::vector<int> ids;
        for (const auto& page : lists.mainList)
            for (const auto& card : page->specs) ids.push_back(card ? card->specId : -1);
        return ids;
    };
    // The featured page (the featured machine and two promotion cards), then the main list.
    EXPECT_EQ(mainIds(LobbyListBuild::build(in)), (std::vector<int>{100, 0, 0, 100, 101}));
    // The tag switches the settings to another variant: machine 101 becomes the featured one and
    // moves ahead of 100. Machine 102 stays hidden, as the version is still 1.12.33.
    in.tags = {"exp.slots_lobby.v2"};
    EXPECT_EQ(mainIds(LobbyListBuild::build(in)), (std::vector<int>{101, 0, 0, 101, 100}));
    EXPECT_EQ(LobbyListBuild::chooseIds(in).tournament, std::vector<int32_t>{110});
    // Exactly the minimum version of machine 102, so this also shows that the limit is inclusive.
    // The order set by the tag stays, and 102 is added at the end.
    in.appVersion = "1.12.34";
    EXPECT_EQ(mainIds(LobbyListBuild::build(in)), (std::vector<int>{101, 0, 0, 101, 100, 102}));
}
