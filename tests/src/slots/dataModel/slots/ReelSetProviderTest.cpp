// The reel-set kinds as the static data gives them: each kind's reels, strips and reel sets,
// and nested providers resolved by the last segment of their "_type".
#include "slots/dataModel/slots/ReelSetProvider.h"

#include <gtest/gtest.h>

#include "slots/dataModel/slots/DesignedReelSet.h"
#include "slots/dataModel/slots/GeneratedReelSet.h"
#include "slots/dataModel/slots/SpinTypeReelSets.h"
#include "slots/dataModel/slots/WeightedReelSet.h"
#include "slots/dataModel/slots/WeightedReelSets.h"
#include "src/slots/support/SlotsSpecMapping.h"

namespace lumi {
namespace {

using Strips = std::vector<std::vector<std::string>>;

// Gets its providers the way a machine spec does: the JSON is placed in the "reels" field of a
// spec and mapped as a whole, so the choice of kind runs through the mapper and not through a
// constructor.
class ReelSetProviderTest : public ::testing::Test {
protected:
    // Gives null when the spec itself does not map, so a failed mapping can be told from a
    // provider without reels.
    std::shared_ptr<ReelSetProvider> provider(const std::string& reels) {
        auto spec = mapping.spec(R"({"reels": )" + reels + "}");
        return spec ? spec->reels : nullptr;
    }
    static Strips names(const ReelSet& set) {
        Strips strips;
        for (const auto& reel : set) strips.push_back(reel->symbols());
        return strips;
    }
    // An absent list and an empty one both come out as no strips. Tests that care about the
    // difference check the optional itself with EXPECT_FALSE.
    static Strips names(const std::optional<std::vector<Strip>>& lists) {
        Strips strips;
        for (const Strip& strip : lists.value_or(std::vector<Strip>())) strips.push_back(*strip);
        return strips;
    }

    testing::SlotsSpecMapping mapping;
};

// The segment may follow a dot or a dollar sign, or be the whole name, and the package before it
// has no say. The name of a real class that is no reel provider, such as SlotMachineSpec, ends in
// the base kind like an unknown one.
TEST_F(ReelSetProviderTest, a_provider_is_the_kind_its_type_names_by_its_last_segment) {
    struct Row {
        const char* reels;
        const ClassInfo* kind;
    };
    const Row rows[] = {
        {R"({"_type": "com.vantrelgames.slots.data.slots.DesignedReelSet"})", &DesignedReelSet::classInfo()},
        {R"({"_type": "DesignedReelSet"})", &DesignedReelSet::classInfo()},
        {R"({"_type": "a.b.Reels$GeneratedReelSet"})", &GeneratedReelSet::classInfo()},
        {R"({"_type": "x.WeightedReelSet"})", &WeightedReelSet::classInfo()},
        {R"({"_type": "x.WeightedReelSets"})", &WeightedReelSets::classInfo()},
        {R"({"_type": "x.SpinTypeReelSets"})", &SpinTypeReelSets::classInfo()},
        {R"({"_type": "dataModel.slots.SpinTypeReelSets"})", &SpinTypeReelSets::classInfo()},
        // Anything else is the base, which has nothing.
        {R"({"_type": "x.y.BogusReelSet"})", &ReelSetProvider::classInfo()},
        {R"({"_type": "dataModel.spec.SlotMachineSpec"})", &ReelSetProvider::classInfo()},
        {R"({"name": "untyped"})", &ReelSetProvider::classInfo()},
    };
    for (const Row& row : rows) {
        const auto reels = provider(row.reels);
        // Stops the test on null, as the next line dereferences the provider. An unknown type must
        // still give an object here, not null.
        ASSERT_TRUE(reels) << row.reels;
        // Kinds are compared by the address of their ClassInfo, so a provider that fell back to
        // the base cannot pass for a derived kind.
        EXPECT_EQ(&reels->reflectedClass(), row.kind) << row.reels;
    }
    ReelSetProvider base;
    EXPECT_EQ(base.numReels(), 0);
    EXPECT_FALSE(base.getReelSymbols());
    EXPECT_TRUE(base.getReels().empty());
}

TEST_F(ReelSetProviderTest, designed_strips_are_the_lists_the_data_gives) {
    const auto reels = provider(R"({"_type": "x.DesignedReelSet", "reelSymbolNames": [["A","B","C"],["C","A"]]})");
    EXPECT_EQ(reels->numReels(), 2);
    const auto strips = reels->getReelSymbols();
    EXPECT_EQ(names(strips), (Strips{{"A", "B", "C"}, {"C", "A"}}));
    // Compares the Strip elements directly, without the dereference that names() does, across two
    // separate calls.
    EXPECT_EQ((*reels->getReelSymbols())[0], (*strips)[0]) << "the same lists every time";
    const auto sets = reels->getReels();
    ASSERT_EQ(sets.size(), 1u);
    // The reel is built on the very strip that getReelSymbols() gives: reel 1 of the only set
    // holds strip 1 of the list.
    EXPECT_EQ(sets[0][1]->strip(), (*strips)[1]);
}

// Weights leave the displayed strips alone: "B" with weight 9 still appears once in the first
// strip, and the repeated "B" of the second strip is kept twice.
TEST_F(ReelSetProviderTest, weighted_strips_show_their_symbols_and_a_weighted_choice_its_first_element) {
    const auto weighted = provider(R"({"_type": "x.WeightedReelSet", "strips": [
        {"symbols": ["A","B"], "weights": [1, 9]}, {"symbols": ["B","B","C"], "weights": [5, 5, 1]}]})");
    EXPECT_EQ(weighted->numReels(), 2);
    const auto collected = weighted->getReelSymbols();
    EXPECT_EQ(names(collected), (Strips{{"A", "B"}, {"B", "B", "C"}}));
    EXPECT_EQ((*weighted->getReelSymbols())[1], (*collected)[1]) << "collected once";
    EXPECT_EQ(names(weighted->getReels().at(0)), (Strips{{"A", "B"}, {"B", "B", "C"}}));

    // The first element has weight 1 against 99, so a draw by weight would nearly always give the
    // two-reel set. Expecting 3 reels pins the result to list order, and getReels() gives that one
    // set, not one for each element.
    const auto choice = provider(R"({"_type": "x.WeightedReelSets", "sets": [
        {"weight": 1, "element": {"_type": "x.DesignedReelSet", "reelSymbolNames": [["A"],["B"],["C"]]}},
        {"weight": 99, "element": {"_type": "x.DesignedReelSet", "reelSymbolNames": [["D"],["E"]]}}]})");
    EXPECT_EQ(choice->numReels(), 3);
    EXPECT_EQ(names(choice->getReelSymbols()), (Strips{{"A"}, {"B"}, {"C"}}));
    const auto sets = choice->getReels();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(names(sets[0]), (Strips{{"A"}, {"B"}, {"C"}}));

    // Without any element there is no first one to ask, so the count is 0 and the strips are
    // absent.
    const auto empty = provider(R"({"_type": "x.WeightedReelSets"})");
    EXPECT_EQ(empty->numReels(), 0);
    EXPECT_FALSE(empty->getReelSymbols());
}

TEST_F(ReelSetProviderTest, spin_types_give_the_base_game_set_then_the_free_spin_set) {
    const char* designed = R"({"_type": "x.DesignedReelSet", "reelSymbolNames": [["A","B"],["B","C"],["C","A"]]})";
    const char* free = R"({"_type": "x.DesignedReelSet", "reelSymbolNames": [["W"],["W"]]})";
    struct Row {
        std::string sets;
        int32_t numReels;
        // Held apart from numReels because the two can disagree: with "FREE" alone there is one
        // reel set but a count of 0.
        std::vector<Strips> reelSets;
    };
    // The first row names "FREE" before "BET" and still expects the base game's set first, so the
    // order comes from the spin types and not from the data. A key other than these two adds no
    // set.
    const Row rows[] = {
        {std::string(R"({"FREE": )") + free + R"(, "BET": )" + designed + "}", 3,
         {{{"A", "B"}, {"B", "C"}, {"C", "A"}}, {{"W"}, {"W"}}}},
        {std::string(R"({"BET": )") + designed + "}", 3, {{{"A", "B"}, {"B", "C"}, {"C", "A"}}}},
        // Free spins alone are the only reel set, while the reel count, which the base game's
        // strips give, is 0.
        {std::string(R"({"FREE": )") + free + "}", 0, {{{"W"}, {"W"}}}},
        {R"({"OTHER": {"_type": "x.DesignedReelSet", "reelSymbolNames": [["A"]]}})", 0, {}},
        {"{}", 0, {}},
    };
    for (const Row& row : rows) {
        const auto reels = provider(R"({"_type": "x.SpinTypeReelSets", "sets": )" + row.sets + "}");
        EXPECT_EQ(reels->numReels(), row.numReels) << row.sets;
        // The strips stay absent even when "BET" has some; for this kind, callers have to go
        // through getReels().
        EXPECT_FALSE(reels->getReelSymbols()) << row.sets;
        std::vector<Strips> sets;
        for (const auto& set : reels->getReels()) sets.push_back(names(set));
        EXPECT_EQ(sets, row.reelSets) << row.sets;
    }
    EXPECT_EQ(provider(R"({"_type": "x.SpinTypeReelSets"})")->numReels(), 0);
}

// The base game's set passes through three levels: spin types, then a weighted choice, then a
// generated set. Each number in "reelSymbols" belongs to the reel at its position, so "A": [2, 1]
// puts two A on reel 0, and "B": [2, 3] puts three B on reel 1.
TEST_F(ReelSetProviderTest, nested_providers_resolve_by_their_types_at_every_level) {
    const auto spec = mapping.spec(R"({"reels": {"_type": "com.x.SpinTypeReelSets", "sets": {
        "BET": {"_type": "com.x.WeightedReelSets", "sets": [{"weight": 3, "element":
            {"_type": "com.x.GeneratedReelSet", "reelSymbols": {"A": [2, 1], "B": [2, 3]}}}]},
        "FREE": {"_type": "com.x.WeightedReelSet", "strips": [{"symbols": ["B"]}, {"symbols": ["A"]}]},
        "BONUS": {"_type": "com.x.NoSuchReelSet"}}}})");
    ASSERT_TRUE(spec->reels);
    // A cast to a reference throws std::bad_cast when the kind is wrong, so the test fails here
    // instead of going on with a null pointer.
    const auto& spinTypes = dynamic_cast<SpinTypeReelSets&>(*spec->reels);
    // An unknown kind is treated differently by place: directly under "reels" it becomes the base
    // provider, while as an entry of this map it is dropped.
    EXPECT_EQ(spinTypes.sets.count("BONUS"), 0u) << "an entry of no known kind is left out";
    EXPECT_EQ(spec->numReels(), 2);
    // Fills reelData from the provider, so it has to run before the checks below. Index 0 is the
    // base game's set and index 1 the free spins' set.
    spec->makeReels();
    ASSERT_EQ(spec->reelData.size(), 2u);
    ASSERT_EQ(spec->reelData[0].size(), 2u);
    EXPECT_EQ(spec->reelData[0][0]->countSymbolsByName("A"), 2);
    EXPECT_EQ(spec->reelData[0][1]->countSymbolsByName("B"), 3);
    EXPECT_EQ(names(spec->reelData[1]), (Strips{{"B"}, {"A"}}));
}

TEST_F(ReelSetProviderTest, a_copied_spec_keeps_the_kind_and_strips_of_its_provider) {
    const auto spec = mapping.spec(R"({"windowHeight": 3, "reels": {"_type": "x.SpinTypeReelSets", "sets": {
        "BET": {"_type": "x.DesignedReelSet", "reelSymbolNames": [["A","B"],["C"]]}}}})");
    // Passing the spec object itself through the mapper makes a copy. No "_type" text is at hand
    // in this step, so the kind of the provider has to come from the object.
    const auto copy = mapping.mapper.fromObject(Value(spec)).asHost<SlotMachineSpec>();
    ASSERT_TRUE(copy);
    // If the mapper handed back the same object, the checks that follow would hold trivially; the
    // provider must be a separate object as well.
    ASSERT_NE(copy, spec);
    ASSERT_TRUE(copy->reels);
    EXPECT_NE(copy->reels, spec->reels);
    EXPECT_EQ(&copy->reels->reflectedClass(), &SpinTypeReelSets::classInfo());
    EXPECT_EQ(copy->numReels(), 2);
    // Called on the copy alone, so the reels come from the strips that were copied with its
    // provider.
    copy->makeReels();
    ASSERT_EQ(copy->reelData.size(), 1u);
    EXPECT_EQ(names(copy->reelData[0]), (Strips{{"A", "B"}, {"C"}}));
}

}  // namespace
}  // namespace lumi
