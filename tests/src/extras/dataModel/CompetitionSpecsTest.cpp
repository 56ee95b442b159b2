/*
 * Feeds a small JSON list through the spec store and checks that the competition specs come out as
 * typed objects with their values in the right fields. The extras classes are registered first,
 * then the store is initialized, and then the specs are fetched by class name and id.
 */
#include <gtest/gtest.h>

#include <vector>

#include "extras/dataModel/spec/CompetitionSettingsSpec.h"
#include "extras/dataModel/spec/CompetitionSpec.h"
#include "extras/util/ExtrasClasses.h"
#include "src/server/support/SpecStoreFixture.h"

using namespace lumi;
using namespace lumi::testing;

TEST(CompetitionSpecsTest, the_spec_store_maps_the_settings_and_a_competition_spec_with_its_parts) {
    SpecStoreFixture store;
    // Registration must precede initialize, which needs the classes to turn each "_type" into an
    // object.
    registerExtrasClasses(store.registry);
    // The types carry a package prefix, as in "x.CompetitionSpec", but the lookups below use the
    // bare class name.
    store.specs.initialize(SpecStoreFixture::json(R"([
        {"_type": "x.CompetitionSettingsSpec", "id": 1, "activeSpecId": 4, "deadGameTimeout": 90, "specIds": [3, 4]},
        {"_type": "x.CompetitionSpec", "id": 4, "minimumClientVersion": "1.2.0", "playerCount": 50, "playersNeeded": 6,
         "durations": {"startDelay": 30, "stopSitsAt": 20, "duration": 600, "endGrace": 45},
         "prizePool": {"seed": 1000, "max": 90000, "rate": 0.05, "eligiblePopulation": 0.5,
                       "firstPlace": 0.5, "secondPlace": 0.25, "thirdPlace": 0.125}}
    ])"));
    const auto settings = store.specs.getSpecAs<CompetitionSettingsSpec>("CompetitionSettingsSpec", 1);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->activeSpecId, 4);
    EXPECT_EQ(settings->deadGameTimeout, 90);
    EXPECT_EQ(settings->specIds, (std::vector<int32_t>{3, 4}));

    // Follows the reference as a caller would: the settings name spec 4 as active, and that id
    // finds the second entry.
    const auto spec = store.specs.getSpecAs<CompetitionSpec>("CompetitionSpec", settings->activeSpecId);
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->id(), 4);
    EXPECT_EQ(spec->minimumClientVersion(), "1.2.0");
    EXPECT_EQ(spec->playerCount, 50);
    EXPECT_EQ(spec->playersNeeded, 6);
    // The nested parts are pointers, so each is asserted before its fields are read.
    ASSERT_TRUE(spec->durations);
    EXPECT_EQ(spec->durations->startDelay, 30);
    EXPECT_EQ(spec->durations->stopSitsAt, 20);
    EXPECT_EQ(spec->durations->duration, 600);
    EXPECT_EQ(spec->durations->endGrace, 45);
    ASSERT_TRUE(spec->prizePool);
    const PrizePool& pool = *spec->prizePool;
    EXPECT_EQ(pool.seed, 1000);
    EXPECT_EQ(pool.max, 90000);
    // Exact comparison works because the JSON number and the literal 0.05 both give the nearest
    // double.
    EXPECT_EQ(pool.rate, 0.05);
    EXPECT_EQ(pool.eligiblePopulation, 0.5);
    EXPECT_EQ(pool.firstPlace, 0.5);
    EXPECT_EQ(pool.secondPlace, 0.25);
    EXPECT_EQ(pool.thirdPlace, 0.125);
}
