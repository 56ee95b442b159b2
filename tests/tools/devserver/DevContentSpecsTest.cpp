// The demo static data as the game reads it: the bundle the build packed, through the spec
// store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/amf3/Amf3Reader.h"
#include "server/dataModel/spec/FreeChipSpec.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/LevelSpec.h"
#include "src/server/support/SpecStoreFixture.h"

using namespace lumi;
using namespace lumi::testing;

TEST(DevContentSpecsTest, the_packed_bundle_gives_the_settings_levels_and_free_chips_with_id_1) {
    std::ifstream in(std::string(LUMI_DEVSERVER_ASSETS) + "/Amf/Data/Data.amf", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const Amf3Result bundle = Amf3Reader().read(bytes.str());
    ASSERT_TRUE(bundle.ok());

    SpecStoreFixture fixture;
    fixture.specs.initializeFromBundle(bundle.value);
    auto settings = fixture.specs.getSpecAs<GameSettings>("GameSettings", 1);
    auto levels = fixture.specs.getSpecAs<LevelSpec>("LevelSpec", 1);
    auto chips = fixture.specs.getSpecAs<FreeChipSpec>("FreeChipSpec", 1);
    ASSERT_TRUE(settings);
    ASSERT_TRUE(levels);
    ASSERT_TRUE(chips);
    EXPECT_TRUE(settings->productStoreSpecExperiments.asObject());
    EXPECT_EQ(levels->getLevelByXp(0), 1);
    EXPECT_EQ(levels->getLevelByXp(100), 2);
    EXPECT_EQ(chips->chipDripMinutes, 60);
    EXPECT_TRUE(fixture.mapperTrace.lines.empty());
}
