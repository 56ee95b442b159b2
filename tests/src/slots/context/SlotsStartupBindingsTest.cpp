#include "slots/context/SlotsStartupBindings.h"

#include <gtest/gtest.h>

#include "core/record/ClassRegistry.h"
#include "platform/inject/Injector.h"
#include "server/model/IGameScreenSpecs.h"
#include "src/core/context/SceneGameContextFixture.h"
#include "src/server/support/SpecStoreFixture.h"
#include "src/slots/support/SlotsSpecMapping.h"

namespace lumi {
namespace {

using SlotsStartupBindingsTest = SceneGameContextTest;

TEST_F(SlotsStartupBindingsTest, the_slot_records_are_known_by_name_before_the_static_data_and_the_play_step_reads_machines_from_the_store) {
    auto& c = make();
    addSlotsStartupBindings(c);
    c.startup();
    frame();
    frame();
    for (const char* name : {"dataModel.spec.SlotMachineSpec", "dataModel.slots.DesignedReelSet",
                             "dataModel.slots.SpinTypeReelSets", "dataModel.spec.ProgressiveTierSpec"})
        EXPECT_TRUE(ClassRegistry::shared().find(name)) << name;

    auto store = std::make_shared<testing::SpecStoreFixture>();
    registerSlotsClasses(store->registry);
    store->specs.initialize(testing::SlotsSpecMapping::json(
        R"([{"_type": "x.SlotMachineSpec", "id": 100, "theme": "Lucky Star", "mainClass": "view.slots.{theme}View"}])"));
    c.injector()->mapInstance<IGameSpecs>(std::shared_ptr<IGameSpecs>(store, &store->specs));
    const auto screens = c.injector()->get<IGameScreenSpecs>();
    ASSERT_TRUE(screens);
    const auto machine = screens->getSlotsSpec(100);
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->mainClass, "view.slots.LuckyStarView");
    EXPECT_EQ(c.injector()->get<IGameScreenSpecs>(), screens) << "one instance";
}

}  // namespace
}  // namespace lumi
