/*
 * Starts a mobile scene context with the server's bindings, over a scripted HTTP transport and a
 * fake clock, and checks what its injector hands out and how start-up, the action pump and the
 * statistics react. SetUp builds and starts a fresh context for each test. A test then calls
 * frame() before it looks anything up, because that step delivers HTTP answers, runs timers and
 * moves the frame clock. Some state is class-wide and outlives a context, so TearDown clears it
 * before the next test.
 */
#include "server/context/VTGSlotsGameContext.h"

#include <gtest/gtest.h>

#include "core/context/MobileSceneGameContext.h"
#include "core/model/ConsoleModel.h"
#include "core/signals/ActionCommandSignal.h"
#include "core/service/INetworkMonitor.h"
#include "core/service/IViralService.h"
#include "core/service/ViralServiceSelector.h"
#include "core/util/PreloaderProgressTracker.h"
#include "core/util/PopupQueue.h"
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
#include "server/command/BaseActionCommand.h"
#include "server/context/ServerStartupBindings.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/controller/StatsController.h"
#include "server/model/ActionModel.h"
#include "server/model/ExperimentModel.h"
#include "server/model/LoginModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/model/VersionModel.h"
#include "server/processes/GameStart.h"
#include "server/processes/MapViralService.h"
#include "server/serialization/SerializationContext.h"
#include "server/service/IEncryptedStorage.h"
#include "server/service/ImageUploadService.h"
#include "server/service/UploadProfilePicService.h"
#include "server/service/ILoginService.h"
#include "server/service/IPlayerService.h"
#include "server/service/IStatusService.h"
#include "server/service/IVTGService.h"
#include "server/service/NetworkMonitorService.h"
#include "server/service/ServiceRegistry.h"
#include "src/server/support/ActionFixtures.h"

namespace lumi {
namespace {

using action_fixtures::actionAt;
using action_fixtures::ShuffleAction;
using action_fixtures::SpinAction;

// Keeps the actions it is given and holds each, as a command waiting for its animation does.
class HoldingSpinCommand : public BaseActionCommand {
public:
    // Static because the command map is given only the class and the test never holds an instance
    // to ask. TearDown empties it, or the sizes checked in a later test would include these
    // actions.
    static std::vector<std::shared_ptr<ActionData>> seen;
    // Only records the action. It never tells the model that the action is done, so the action
    // stays current until the test calls doneCurrentAction().
    void execute() override { seen.push_back(_action); }
};
std::vector<std::shared_ptr<ActionData>> HoldingSpinCommand::seen;

// The device context with the server's bindings, over a scripted HTTP transport.
class VTGSlotsGameContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test in the same process may have left in class-wide state,
        // before a new context is created.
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
        // Goes between create() and startup(): the bindings need an existing context, and start-up
        // has to run with them already in place.
        addServerStartupBindings(*context);
        context->startup();
    }
    // The context is released before the shared serialization state and the class state are reset,
    // so nothing it still does while being destroyed lands in state that was already cleared.
    void TearDown() override {
        HoldingSpinCommand::seen.clear();
        context.reset();
        SerializationContext::shared().reset();
        SlotsSceneGameContext::resetClassState();
        PreloaderProgressTracker::instance().reset();
    }
    // One frame in a fixed order: answers first, then timers, then 1/60 s on the frame clock. The
    // fake wall clock does not move here, so repeated frames alone do not bring a later wall-clock
    // timer any nearer.
    void frame() {
        http->poll();
        timers->poll();
        mainClock->advanceTime(1.0 / 60);
    }
    Injector& in() { return *context->injector(); }
    std::shared_ptr<ui::LayoutGroup> hidden() { return in().get<ViewLayerManager>()->getLayer("hidden"); }

    // Declared before timers, which is built on it. Members are initialised in the order of
    // declaration and destroyed in reverse, so the clock also outlives the timers.
    FakeClock clock{1'700'000'000'000};
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    std::shared_ptr<GraphicsContext> graphics = std::make_shared<GraphicsContext>();
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
    std::shared_ptr<ui::LayoutGroup> root = std::make_shared<ui::LayoutGroup>();
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
    // A plain pointer kept for scripting answers and reading what was sent. Ownership passes to
    // http on the next line, so it must not be deleted here and is valid only as long as the
    // client keeps the transport.
    FakeHttpTransport* transport = new FakeHttpTransport();
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>(std::unique_ptr<FakeHttpTransport>(transport));
    std::shared_ptr<SceneGameContext> context;
};

TEST_F(VTGSlotsGameContextTest, one_player_model_and_one_of_each_core_model_for_everybody) {
    frame();
    // The base type and the derived type must resolve to the same object. With two player models,
    // a change made through one would not be seen by code holding the other.
    EXPECT_EQ(in().get<PlayerModel>(), std::static_pointer_cast<PlayerModel>(in().get<VTGSlotsPlayerModel>()));
    // A service made at start-up and a screen made later see the same models.
    const ServiceDependencies made = makeServiceDependencies(in());
    EXPECT_EQ(made.loginModel, in().get<LoginModel>());
    EXPECT_EQ(made.log, in().get<ConsoleModel>());
    EXPECT_EQ(made.versionModel, in().get<VersionModel>());
    EXPECT_EQ(in().get<ExperimentModel>(), in().get<ExperimentModel>());
    EXPECT_EQ(in().get<ProgressTrackerModel>(), in().get<ProgressTrackerModel>());
    // Checked for null before the comparison, since two null pointers would also compare equal.
    ASSERT_TRUE(in().get<PopupQueue>());
    EXPECT_EQ(in().get<PopupQueue>(), in().get<PopupQueue>());
    ASSERT_TRUE(in().get<ActionModel>());
    EXPECT_EQ(in().get<ActionModel>(), in().get<ActionModel>());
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
    // Setting the network is the trigger. No frame() follows, so the step has to be placed on the
    // layer inside this very call.
    login->setSn(std::string("guest"));
    bool placed = false;
    // Looks through all the children because the layer may hold other start-up steps too, and the
    // position of this one is not part of the rule.
    for (int i = 0; i < hidden()->numChildren(); ++i) {
        placed = placed || std::dynamic_pointer_cast<MapViralService>(hidden()->getChildAt(i));
    }
    EXPECT_TRUE(placed);
}

TEST_F(VTGSlotsGameContextTest, the_probe_runs_without_cookies_and_its_answer_sets_the_version_before_the_flow) {
    FakeHttpAnswer answer;
    answer.headers = {{"Content-Type", "application/json"}};
    answer.body = R"({"version":"1.12.40","staticDataVersion":"5"})";
    // Scripted before the first frame, so that the answer is ready when the probe is sent.
    transport->script(answer);
    frame();
    frame();
    EXPECT_EQ(in().get<LoginModel>()->platform, "mobile");
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(transport->sent()[0].url, "http://game.test/mobileversion");
    EXPECT_FALSE(transport->sent()[0].useCookies);
    // The answer's effects are read only after this third frame. By then 1.12.40 from the answer
    // has replaced the 1.12.33 that SetUp passed in.
    frame();
    auto version = in().get<VersionModel>()->version();
    ASSERT_TRUE(version);
    EXPECT_EQ(version->toString(), "1.12.40");
    EXPECT_EQ(in().value("staticDataVersion").asString(), "5");
    // Exactly one child: the flow has begun and no earlier step is left beside it.
    ASSERT_EQ(hidden()->numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<GameStart>(hidden()->getChildAt(0)));
}

TEST_F(VTGSlotsGameContextTest, one_dispatch_of_the_pump_runs_the_first_queued_action_on_its_command) {
    frame();
    // Mapped after start-up under the action's own name, which is how the pump finds this command
    // instead of the default one.
    context->signalCommandMap().mapSignalClass<ActionCommandSignal, HoldingSpinCommand>("SpinAction");
    auto model = in().get<ActionModel>();
    auto pump = in().get<BaseSignal>("ProcessNextActionSignal");
    ASSERT_TRUE(pump);
    EXPECT_TRUE(pump->supressLog()) << "dispatched every frame";
    const auto later = actionAt<SpinAction>(2000, 2);
    const auto first = actionAt<SpinAction>(1000, 1);
    // Queued in the wrong order on purpose. The action with 1000 and 1 must still run before the
    // one with 2000 and 2, so the order of queueing does not decide.
    model->queueAction(later, 7);
    model->queueAction(first, 7);

    pump->dispatch();
    ASSERT_EQ(HoldingSpinCommand::seen.size(), 1u);
    EXPECT_EQ(HoldingSpinCommand::seen[0], first);
    EXPECT_EQ(model->currentAction(), first);
    pump->dispatch();
    EXPECT_EQ(HoldingSpinCommand::seen.size(), 1u) << "the held action blocks the next";
    // Only this frees the pump. The three dispatches thus give 1, 1 and 2 seen actions: the first
    // runs, the second is blocked, and the third takes the later action.
    model->doneCurrentAction();
    pump->dispatch();
    ASSERT_EQ(HoldingSpinCommand::seen.size(), 2u);
    EXPECT_EQ(HoldingSpinCommand::seen[1], later);
}

TEST_F(VTGSlotsGameContextTest, an_action_without_a_command_of_its_own_goes_to_the_default_and_is_done) {
    frame();
    auto model = in().get<ActionModel>();
    int done = 0;
    model->onDoneCurrentActionSignal().add([&](const ValueList&) { ++done; });
    // The test maps no command for this action. A single dispatch must carry it from queued to
    // done within the call, leaving no current action, an empty queue and its revision 4 as the
    // last one.
    model->queueAction(actionAt<ShuffleAction>(1000, 4), 1);
    in().get<BaseSignal>("ProcessNextActionSignal")->dispatch();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(model->currentAction());
    EXPECT_FALSE(model->hasNextAction());
    EXPECT_EQ(model->lastActionRevision, 4);
    EXPECT_TRUE(in().hasMapping<ActionCommandSignal>("DefaultAction"));
}

TEST_F(VTGSlotsGameContextTest, a_long_action_queue_is_counted_by_the_statistics_service) {
    frame();
    auto model = in().get<ActionModel>();
    // The pump is not dispatched and no frame runs meanwhile, so the queue grows from 1 to 30
    // without losing an action. Lengths 1 to 29 add no sample, and length 30 adds one with the
    // value 1.
    for (int i = 1; i <= 30; ++i) model->queueAction(actionAt<SpinAction>(1000.0 * i, i), 1);
    auto stats = in().get<StatsController>();
    ASSERT_TRUE(stats);
    int counted = 0;
    // Start-up may have recorded samples of its own, so the full key is matched instead of
    // counting the whole list.
    for (const Sample& sample : stats->samples()) {
        if (sample.key.category == "Client" && sample.key.action == "action_queue" &&
            sample.key.label == "length_exceeded") {
            ++counted;
            EXPECT_EQ(sample.value, 1);
        }
    }
    EXPECT_EQ(counted, 1) << "the 30th action only";
}

TEST_F(VTGSlotsGameContextTest, the_upload_services_are_one_instance_each) {
    frame();
    auto upload = in().get<ImageUploadService>();
    auto profile = in().get<UploadProfilePicService>();
    ASSERT_TRUE(upload);
    ASSERT_TRUE(profile);
    EXPECT_EQ(in().get<ImageUploadService>(), upload);
    EXPECT_EQ(in().get<UploadProfilePicService>(), profile);
}

}  // namespace
}  // namespace lumi
