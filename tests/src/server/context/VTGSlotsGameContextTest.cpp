#include "server/context/VTGSlotsGameContext.h"

#include <gtest/gtest.h>

#include "core/context/MobileSceneGameContext.h"
#include "core/model/ConsoleModel.h"
#include "core/service/INetworkMonitor.h"
#include "core/service/IViralService.h"
#include "core/service/ViralServiceSelector.h"
#include "core/util/PreloaderProgressTracker.h"
#include "core/view/ViewLayerManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/display/Stage.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutGroup.h"
#include "server/context/ServerStartupBindings.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/model/ExperimentModel.h"
#include "server/model/LoginModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/model/VersionModel.h"
#include "server/processes/GameStart.h"
#include "server/processes/MapViralService.h"
#include "server/serialization/SerializationContext.h"
#include "server/service/IEncryptedStorage.h"
#include "server/service/ILoginService.h"
#include "server/service/IPlayerService.h"
#include "server/service/IStatusService.h"
#include "server/service/IVTGService.h"
#include "server/service/NetworkMonitorService.h"
#include "server/service/ServiceRegistry.h"

namespace lumi {
namespace {

// The device context with the server's bindings, over a scripted HTTP transport.
class VTGSlotsGameContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        SlotsSceneGameContext::resetClassState();
        root->setSize(800, 600);
        root->setLayout(std::make_shared<ui::AnchorLayout>());
        stage->addChild(root);
        graphics->created("test driver");
        Object values;
        values.set("env", Value("QJX"));
        values.set("version", Value("1.12.33"));
        values.set("serverUrl", Value("http://game.test/"));
        values.set("assetsUrl", Value("http://assets.test/"));
        ContextRuntime runtime;
        runtime.mainClock = mainClock;
        runtime.clock = &clock;
        runtime.graphics = graphics;
        runtime.manufacturer = "Linux";
        runtime.timers = timers;
        runtime.http = http;
        runtime.descriptor = {"com.test.slots", "1.12.33", "1.12.33", "", "com.test.slots"};
        context = SceneGameContext::create<MobileSceneGameContext>(root, runtime, false, values);
        addServerStartupBindings(*context);
        context->startup();
    }
    void TearDown() override {
        context.reset();
        SerializationContext::shared().reset();
        SlotsSceneGameContext::resetClassState();
        PreloaderProgressTracker::instance().reset();
    }
    void frame() {
        http->poll();
        timers->poll();
        mainClock->advanceTime(1.0 / 60);
    }
    Injector& in() { return *context->injector(); }
    std::shared_ptr<ui::LayoutGroup> hidden() { return in().get<ViewLayerManager>()->getLayer("hidden"); }

    FakeClock clock{1'700'000'000'000};
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    std::shared_ptr<GraphicsContext> graphics = std::make_shared<GraphicsContext>();
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
    std::shared_ptr<ui::LayoutGroup> root = std::make_shared<ui::LayoutGroup>();
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
    FakeHttpTransport* transport = new FakeHttpTransport();
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>(std::unique_ptr<FakeHttpTransport>(transport));
    std::shared_ptr<SceneGameContext> context;
};

TEST_F(VTGSlotsGameContextTest, one_player_model_and_one_of_each_core_model_for_everybody) {
    frame();
    EXPECT_EQ(in().get<PlayerModel>(), std::static_pointer_cast<PlayerModel>(in().get<VTGSlotsPlayerModel>()));
    // A service made at start-up and a screen made later see the same models.
    const ServiceDependencies made = makeServiceDependencies(in());
    EXPECT_EQ(made.loginModel, in().get<LoginModel>());
    EXPECT_EQ(made.log, in().get<ConsoleModel>());
    EXPECT_EQ(made.versionModel, in().get<VersionModel>());
    EXPECT_EQ(in().get<ExperimentModel>(), in().get<ExperimentModel>());
    EXPECT_EQ(in().get<ProgressTrackerModel>(), in().get<ProgressTrackerModel>());
    EXPECT_EQ(in().get<LoginModel>()->serverUrl, "http://game.test/");

    EXPECT_TRUE(in().get<ILoginService>());
    EXPECT_TRUE(in().get<IPlayerService>());
    EXPECT_TRUE(in().get<IStatusService>());
    EXPECT_TRUE(in().get<IVTGService>());
    EXPECT_TRUE(std::dynamic_pointer_cast<ViralServiceSelector>(in().get<IViralService>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<NetworkMonitorService>(in().get<INetworkMonitor>()));
    EXPECT_EQ(in().value("SERVER_ENV").asString(), "QJX");
    const Value device = in().value("vtgDevice");
    ASSERT_TRUE(device.isString());
    EXPECT_EQ(device.asString()->size(), 32u) << "the digest of the device's id";
    EXPECT_TRUE(in().get<ServiceRegistry>()->handleCriticalNetworkError);
}

TEST_F(VTGSlotsGameContextTest, a_new_social_network_points_the_viral_service_through_a_step_on_hidden) {
    frame();
    auto login = in().get<LoginModel>();
    login->setSn(std::string("guest"));
    bool placed = false;
    for (int i = 0; i < hidden()->numChildren(); ++i) {
        placed = placed || std::dynamic_pointer_cast<MapViralService>(hidden()->getChildAt(i));
    }
    EXPECT_TRUE(placed);
}

TEST_F(VTGSlotsGameContextTest, the_probe_runs_without_cookies_and_its_answer_sets_the_version_before_the_flow) {
    FakeHttpAnswer answer;
    answer.headers = {{"Content-Type", "application/json"}};
    answer.body = R"({"version":"1.12.40","staticDataVersion":"5"})";
    transport->script(answer);
    frame();
    frame();
    EXPECT_EQ(in().get<LoginModel>()->platform, "mobile");
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(transport->sent()[0].url, "http://game.test/mobileversion");
    EXPECT_FALSE(transport->sent()[0].useCookies);
    frame();
    auto version = in().get<VersionModel>()->version();
    ASSERT_TRUE(version);
    EXPECT_EQ(version->toString(), "1.12.40");
    EXPECT_EQ(in().value("staticDataVersion").asString(), "5");
    ASSERT_EQ(hidden()->numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<GameStart>(hidden()->getChildAt(0)));
}

}  // namespace
}  // namespace lumi
