#include "slots/context/SlotsStartupBindings.h"

#include <gtest/gtest.h>

#include "core/error/ErrorManager.h"
#include "core/record/ClassRegistry.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/inject/Injector.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Object.h"
#include "screen/context/ScreenStartupBindings.h"
#include "screen/util/DataModel.h"
#include "screen/util/DataModelClasses.h"
#include "screen/view/ScreenServices.h"
#include "platform/time/WallClockTimers.h"
#include "server/context/ServerStartupBindings.h"
#include "server/model/LoginModel.h"
#include "server/serialization/SerializationContext.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/service/SlotsProgressiveService.h"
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

TEST_F(SlotsStartupBindingsTest, a_screens_data_builds_the_reel_script_by_name_after_step_0) {
    ScreenServices::reset();
    auto& c = make();
    addScreenStartupBindings(c);
    addSlotsStartupBindings(c);
    c.startup();
    frame();
    frame();
    const auto registry = ScreenServices::registry();
    EXPECT_TRUE(registry->hasClass(kDataModels, "dataModel.scriptEngine.ScriptEngine"));
    EXPECT_TRUE(registry->hasClass(kLayoutElements, "scene.display.Sprite")) << "the screens' own classes stay";
    DataModel model(nullptr, *registry);
    auto data = testing::SlotsSpecMapping::json(
        R"({"scriptEngine": {"_type": "dataModel.scriptEngine.ScriptEngine",
                             "rules": [{"when": {"_type": "dataModel.scriptEngine.SETrueCondition"}}]}})");
    model.createDataModels(data);
    const auto engine = std::dynamic_pointer_cast<ScriptEngine>(model.getDataModel("scriptEngine"));
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->rules.size(), 1u);
    ScreenServices::reset();
}

TEST_F(SlotsStartupBindingsTest, one_progressive_service_is_bound_for_the_run_and_asks_the_game_server) {
    auto fake = std::make_unique<FakeHttpTransport>();
    FakeHttpTransport* transport = fake.get();
    ContextRuntime rt = runtime();
    rt.http = std::make_shared<HttpClient>(std::move(fake));
    rt.timers = std::make_shared<WallClockTimers>(clock);
    context = std::make_shared<DeviceLikeContext>(root, rt, false);
    addServerStartupBindings(*context);
    addSlotsStartupBindings(*context);
    bool boundAtStep3 = false;
    context->addStepBinder("startup4", [&](SceneGameContext& c) {
        boundAtStep3 = c.injector()->hasMapping<ISlotsProgressiveService>();
    });
    context->startup();
    frame();
    EXPECT_TRUE(boundAtStep3);

    const auto service = context->injector()->get<ISlotsProgressiveService>();
    ASSERT_TRUE(std::dynamic_pointer_cast<SlotsProgressiveService>(service));
    EXPECT_EQ(context->injector()->get<ISlotsProgressiveService>(), service) << "one instance";
    context->injector()->get<LoginModel>()->serverUrl = "http://game.test/";
    service->getCurrentStates();
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(transport->sent()[0].url, "http://game.test/slots/progressives");
    EXPECT_TRUE(service->alreadyAsking());

    context.reset();
    ErrorManager::setCurrent(nullptr);
    SerializationContext::shared().reset();
}

}  // namespace
}  // namespace lumi
