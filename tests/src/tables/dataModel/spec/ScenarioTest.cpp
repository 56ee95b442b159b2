// The blackjack challenge scenarios as the spec store builds them from static data.

#include "tables/dataModel/spec/Scenario.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/json/JsonWriter.h"
#include "src/server/support/SpecStoreFixture.h"
#include "tables/dataModel/spec/FlushScenario.h"
#include "tables/dataModel/spec/HandScenario.h"
#include "tables/dataModel/spec/HitScenario.h"
#include "tables/util/TablesClasses.h"

namespace lumi {
namespace {

using testing::SpecStoreFixture;

// The constructor registers the table classes before a test loads its data, since a spec can only
// be built for a type the registry knows. Each test then calls load and reads the specs back by
// type name and id.
class ScenarioTest : public ::testing::Test {
protected:
    ScenarioTest() { registerTablesClasses(fixture.registry); }
    // Takes one or more JSON objects separated by commas and adds the brackets that make them the
    // list the store expects.
    void load(const std::string& entries) { fixture.specs.initialize(SpecStoreFixture::json("[" + entries + "]")); }
    // The fields the kind declares itself, "name=value" in declaration order, values as JSON.
    static std::string ownFields(const BaseSpec& spec) {
        // Inherited fields such as the id and the counter are left out, so the text shows just
        // what the kind adds. A space goes before each field but the first.
        std::string out;
        for (const auto& field : spec.reflectedClass().ownFields()) {
            // Writing the value as JSON keeps a string apart from an absent one: flushSuit="h"
            // against flushSuit=null.
            out += (out.empty() ? "" : " ") + field.name + "=" + json::write(field.get(spec));
        }
        return out;
    }

    SpecStoreFixture fixture;
};

TEST_F(ScenarioTest, a_hit_scenario_is_built_by_its_type_name_and_id_with_its_fields_and_counter) {
    load(R"({"_type": "dataModel.spec.blackjack.HitScenario", "id": 3, "minimumClientVersion": "1.2.0",
             "initialHandValue": 12, "isMaxCity": true, "numFriends": 2, "needWinner": true,
             "counter": {"category": "Challenge", "action": "hit", "label": "12", "qualifier": "max", "type": "timer"}})");
    // The store is asked by the last part of the type name; the package in front of it in the data
    // plays no part in the lookup.
    auto hit = fixture.specs.getSpecAs<HitScenario>("HitScenario", 3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id(), 3);
    EXPECT_EQ(hit->minimumClientVersion(), "1.2.0");
    EXPECT_EQ(hit->initialHandValue, 12);
    EXPECT_TRUE(hit->isMaxCity);
    EXPECT_EQ(hit->numFriends, 2);
    EXPECT_TRUE(hit->needWinner);
    // Stops the test before the next line dereferences a missing counter.
    ASSERT_TRUE(hit->counter);
    // The arguments follow the order category, action, label, qualifier, type, so a value filled
    // into the wrong field breaks the equality.
    EXPECT_EQ(*hit->counter, Counter("Challenge", "hit", "12", "max", "timer"));
    EXPECT_TRUE(std::dynamic_pointer_cast<HandScenario>(hit)) << "a hand scenario, and so a scenario";
}

TEST_F(ScenarioTest, every_kind_fills_its_own_fields_by_name_and_a_missing_key_leaves_the_default) {
    // The keys are pasted into a spec with id 1 and must come back as the filled text. The
    // defaults are what a spec with only a type and an id gives.
    struct Row {
        const char* kind;
        const char* keys;
        const char* filled;
        const char* defaults;
    };
    // Both expected texts list the fields in the order the class declares them, so reordering a
    // declaration changes them even when the data still loads.
    const Row rows[] = {
        {"DoubleDownScenario", R"("initialHandValue": 11, "isMaxCity": true, "numFriends": 3, "needWinner": true)",
         "initialHandValue=11 isMaxCity=true numFriends=3 needWinner=true",
         "initialHandValue=0 isMaxCity=false numFriends=0 needWinner=false"},
        {"HitScenario", R"("initialHandValue": 16, "isMaxCity": true, "numFriends": 1, "needWinner": true)",
         "initialHandValue=16 isMaxCity=true numFriends=1 needWinner=true",
         "initialHandValue=0 isMaxCity=false numFriends=0 needWinner=false"},
        {"FlushScenario", R"("maxCityRequired": true, "numCards": 5, "orGreater": true, "flushSuit": "h")",
         R"(maxCityRequired=true numCards=5 orGreater=true flushSuit="h")",
         "maxCityRequired=false numCards=0 orGreater=false flushSuit=null"},
        {"StraightScenario", R"("cardCount": 4, "orGreater": true, "needWinner": true)",
         "cardCount=4 orGreater=true needWinner=true", "cardCount=0 orGreater=false needWinner=false"},
        {"OfAKindScenario",
         R"("numOfAKind": 3, "matchRankRequired": true, "kindRankString": "7", "isMaxCity": true, "numFriends": 4, "needWinner": true)",
         R"(numOfAKind=3 matchRankRequired=true kindRankString="7" isMaxCity=true numFriends=4 needWinner=true)",
         "numOfAKind=0 matchRankRequired=false kindRankString=null isMaxCity=false numFriends=0 needWinner=false"},
        {"ManyCardWinScenario", R"("cardCount": 6, "orGreater": true)", "cardCount=6 orGreater=true",
         "cardCount=0 orGreater=false"},
        {"WinsInARowScenario", R"("maxCityRequired": true, "numWins": 5)", "maxCityRequired=true numWins=5",
         "maxCityRequired=false numWins=0"},
        {"LossesInARowScenario", R"("maxCityRequired": true, "numLosses": 7)", "maxCityRequired=true numLosses=7",
         "maxCityRequired=false numLosses=0"},
    };
    std::string entries;
    for (const Row& row : rows) {
        const std::string type = R"("_type": "dataModel.spec.blackjack.)" + std::string(row.kind) + "\"";
        // Adds the full spec. For HitScenario this gives {"_type":
        // "dataModel.spec.blackjack.HitScenario", "id": 1, "initialHandValue": 16, ...}. Only the
        // very first entry goes without a leading comma.
        entries += (entries.empty() ? "" : ",") + ("{" + type + R"(, "id": 1, )" + row.keys + "}");
        // The bare twin can start with a comma every time, because the line above has already
        // added an entry.
        entries += ",{" + type + R"(, "id": 2})";
    }
    // All kinds are loaded in one go, so the same ids 1 and 2 occur under each type and must not
    // collide.
    load(entries);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        const auto filled = fixture.specs.getSpec(row.kind, 1);
        const auto bare = fixture.specs.getSpec(row.kind, 2);
        ASSERT_TRUE(filled && bare);
        // Shows that the name led to the kind's own class and not to one of its bases.
        EXPECT_EQ(filled->reflectedClass().shortName(), row.kind);
        EXPECT_EQ(ownFields(*filled), row.filled);
        EXPECT_EQ(ownFields(*bare), row.defaults);
        // The cast proves the kind derives from Scenario, which gives access to the counter that
        // ownFields leaves out.
        const auto scenario = std::dynamic_pointer_cast<Scenario>(bare);
        ASSERT_TRUE(scenario);
        EXPECT_FALSE(scenario->counter) << "no counter in the data, none on the spec";
        EXPECT_FALSE(scenario->minimumClientVersion());
    }
}

TEST_F(ScenarioTest, all_scenarios_of_a_type_come_together_and_the_bases_are_specs_too) {
    // The package here is just "a.", and the types resolve all the same. Id 1 is used by a flush
    // and a hit, and id 9 by both bases, so ids need to be unique only within a type.
    load(R"({"_type": "a.FlushScenario", "id": 1, "numCards": 5},
            {"_type": "a.FlushScenario", "id": 4, "flushSuit": "s"},
            {"_type": "a.HitScenario", "id": 1},
            {"_type": "a.Scenario", "id": 9, "counter": {"category": "Challenge"}},
            {"_type": "a.HandScenario", "id": 9})");
    const auto flushes = fixture.specs.getSpecs("FlushScenario");
    ASSERT_TRUE(flushes);
    // The hit with id 1 is not counted among the flushes. The size must hold before at(4) is read.
    ASSERT_EQ(flushes->size(), 2u);
    // The collection is keyed by id, not by position: 4 is the second flush's id.
    EXPECT_EQ(std::dynamic_pointer_cast<FlushScenario>(flushes->at(4))->flushSuit, "s");
    const auto scenario = fixture.specs.getSpecAs<Scenario>("Scenario", 9);
    ASSERT_TRUE(scenario && scenario->counter);
    EXPECT_EQ(*scenario->counter, Counter("Challenge")) << "absent parts none, the type a counter's";
    // The base class can be built by its own name, so a plain hand scenario in the data is not an
    // unknown type.
    EXPECT_TRUE(fixture.specs.getSpecAs<HandScenario>("HandScenario", 9));
}

TEST_F(ScenarioTest, an_unknown_type_builds_nothing_and_is_noted_in_the_developer_trace) {
    load(R"({"_type": "dataModel.spec.blackjack.SplitScenario", "id": 1},
            {"_type": "dataModel.spec.blackjack.HitScenario", "id": 2})");
    // Asking for one spec and asking for the whole type both give null, not an empty collection,
    // so callers must test the result before use.
    EXPECT_FALSE(fixture.specs.getSpec("SplitScenario", 1));
    EXPECT_FALSE(fixture.specs.getSpecs("SplitScenario"));
    // The trace names the short type, without its package.
    EXPECT_TRUE(fixture.trace.contains("GameSpecs: no spec class for the static-data type \"SplitScenario\""));
    EXPECT_TRUE(fixture.specs.getSpec("HitScenario", 2)) << "the others still build";
}

}  // namespace
}  // namespace lumi
