/*
 * Starts a slots scene context on the shared fixture and checks what startup leaves behind: one
 * first step in the hidden layer, an error report when that step has no class, and the bindings
 * made in the injector. Startup work is spread over frames, so each test starts the context,
 * advances frames and then looks. The number of frames run before a check is therefore part of
 * what is tested.
 */
#include "core/context/SlotsSceneGameContext.h"

#include "core/context/RequestLayerHooks.h"
#include "core/service/IAdService.h"
#include "core/service/IAdjustService.h"
#include "core/service/NullAdService.h"
#include "core/service/NullAdjustService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/GoToLobbySignal.h"
#include "core/signals/PropertyChangedSignal.h"
#include "platform/display/Sprite.h"
#include "platform/trace/DebugTraceCapture.h"
#include "src/core/context/GameContextFixture.h"

namespace lumi {
namespace {

using SlotsSceneGameContextTest = GameContextFixture;

TEST_F(SlotsSceneGameContextTest, init_empties_hidden_and_places_exactly_one_first_step) {
    auto& made = start<SlotsSceneGameContext>(configuration());
    auto stray = std::make_shared<Sprite>();
    made.injector()->get<ViewLayerManager>()->layerAddChild("hidden", stray);
    // The stray sprite goes in before any frame has run, so that the emptying of the layer can be
    // seen: after two frames it has no parent and GameStart is the sole child. The third frame
    // must not add a second step.
    EXPECT_FALSE(SlotsSceneGameContext::gameHasInitialized());
    frame();
    frame();
    ASSERT_EQ(hidden()->numChildren(), 1);
    EXPECT_EQ(hidden()->getChildAt(0)->name(), "GameStart");
    EXPECT_FALSE(stray->parent());
    EXPECT_FALSE(SlotsSceneGameContext::gameHasInitialized()) << "before the login step has begun";
    frame();
    EXPECT_EQ(hidden()->numChildren(), 1);
}

TEST_F(SlotsSceneGameContextTest, without_a_first_step_class_the_missing_class_is_reported) {
    auto reporter = RecordingErrorReporter::install();
    ErrorReportingReset reset;
    auto made = SceneGameContext::create<SlotsSceneGameContext>(root, runtime(), false, configuration());
    context = made;
    made->startup();
    frame();
    frame();
    // Nothing takes the step's place in the layer, and both frames together give a single report.
    EXPECT_EQ(hidden()->numChildren(), 0);
    ASSERT_EQ(reporter->reports.size(), 1u);
    EXPECT_EQ(reporter->reports[0].message, "No class GameStart to start the session with");
}

TEST_F(SlotsSceneGameContextTest, the_steps_bind_the_request_hooks_the_games_signals_and_the_null_ad_services) {
    auto& made = start<SlotsSceneGameContext>(configuration());
    frame();
    Injector& in = *made.injector();
    auto hooks = in.get<RequestLayerHooks>();
    ASSERT_TRUE(hooks);
    DebugTraceCapture trace;
    hooks->versionUpdate();
    EXPECT_TRUE(trace.lines().empty()) << "a newer client is asked for by the device only";
    hooks->unauthorized();
    hooks->criticalNetworkError();
    // One equal line comes from each of the last two hook calls, since versionUpdate was just
    // shown to trace nothing.
    EXPECT_EQ(trace.lines(), (std::vector<std::string>(2, "showNativeError: there is no hosting page to show the error")));

    EXPECT_TRUE(in.hasMapping<PropertyChangedSignal>("BetablePlayerModelChanged"));
    EXPECT_TRUE(in.hasMapping<GoToLobbySignal>("GoToLobbySignal"));
    for (const char* name : {"SlotsReelsStarted", "SlotsReelStopped", "ProcessNextActionSignal", "PaytableClosedSignal"}) {
        EXPECT_TRUE(in.hasMapping<BaseSignal>(name)) << name;
    }
    // The injector hands out the interface, so the cast shows which implementation is bound. An
    // empty pointer would fail here as well.
    EXPECT_TRUE(std::dynamic_pointer_cast<NullAdService>(in.get<IAdService>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<NullAdjustService>(in.get<IAdjustService>()));
}

}  // namespace
}  // namespace lumi
