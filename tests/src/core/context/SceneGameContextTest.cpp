/*
 * Tests the base context's start-up chain, through a subclass that puts six device steps ahead of
 * the common ones. startup() creates the layers and places the chain on the hidden layer; the
 * first frame runs its nineteen child steps, and the second runs startup13 and init. Tests look in
 * on this by adding binders to steps, or read the injector once the needed frame has passed.
 * Launch parameters and binders therefore go in between make() and startup(). The last tests cover
 * GPU context recreation, launch parameters and the lifetime of view mediators.
 */
#include "core/context/SceneGameContext.h"

#include "src/core/context/SceneGameContextFixture.h"

#include "core/app/MainGameView.h"
#include "core/signals/CountedSignal.h"
#include "core/signals/LowFPSSignal.h"
#include "core/signals/LowMemorySignal.h"
#include "core/signals/PopupSignal.h"
#include "core/signals/RequestSignal.h"
#include "core/schedule/ProcessManager.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/Sprite.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/inject/Mediator.h"
#include "src/core/support/RecordingErrorReporter.h"

namespace lumi {
namespace {

// No frame is run here: startup() alone must create the layers and place the chain, still waiting
// to run.
TEST_F(SceneGameContextTest, startup_binds_the_scheduler_and_layers_and_places_the_chain_on_hidden) {
    auto& c = make();
    c.startup();
    auto& in = *c.injector();
    auto layers = in.get<ViewLayerManager>();
    ASSERT_TRUE(layers);
    EXPECT_EQ(in.get<ViewLayerManager>(), layers);
    EXPECT_EQ(in.get<ProcessManager>(), in.get<ProcessManager>());
    EXPECT_TRUE(c.viewMap().hasType<Process>());

    EXPECT_EQ(layers->layerNames(), (std::vector<std::string>{"hidden", "game", "hud", "popup", "overlay", "floater"}));
    for (const auto& name : layers->layerNames()) {
        auto layer = layers->getLayer(name);
        ASSERT_TRUE(layer) << name;
        EXPECT_TRUE(layer->visible()) << name;
        // Asks the stage for a layout pass, so that the layers have their 800 by 600 size without
        // a frame that would also run the steps.
        stage->dispatchEventWith(Stage::VALIDATE);
        EXPECT_EQ(layer->actualWidth(), 800) << name;
        EXPECT_EQ(layer->actualHeight(), 600) << name;
    }
    EXPECT_LT(root->getChildIndex(layers->getLayer("hidden").get()), root->getChildIndex(layers->getLayer("game").get()));

    auto hidden = layers->getLayer("hidden");
    ASSERT_EQ(hidden->numChildren(), 1);
    auto chain = std::dynamic_pointer_cast<Call>(hidden->getChildAt(0));
    ASSERT_TRUE(chain);
    // Six device steps and startup0 to startup12 make 19, so the last index is 18. startup13 is
    // not a child: it is the chain's own step and runs after them.
    EXPECT_EQ(chain->numChildren(), 19);
    EXPECT_EQ(chain->getChildAt(0)->name(), "mobileStartup0");
    EXPECT_EQ(chain->getChildAt(18)->name(), "startup12");
    c.startup();  // once only
    EXPECT_EQ(hidden->numChildren(), 1);
}

// Log entries read name@frame, and the fixture raises its counter only after the clock has
// advanced, so the steps of the first frame carry @1. The children keep the order in which they
// were added, and the chain itself follows one frame later.
TEST_F(SceneGameContextTest, the_nineteen_steps_run_in_the_first_frame_and_startup13_in_the_second) {
    auto& c = make();
    c.startup();
    frame();
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) expected.push_back("mobileStartup" + std::to_string(i) + "@1");
    for (int i = 0; i <= 12; ++i) expected.push_back("startup" + std::to_string(i) + "@1");
    EXPECT_EQ(c.log, expected);
    EXPECT_EQ(c.inits, 0);
    frame();
    expected.push_back("startup13@2");
    EXPECT_EQ(c.log, expected);
    EXPECT_EQ(c.inits, 1);
    // Two idle frames show that init is not repeated and that the finished chain has left the
    // hidden layer.
    frame();
    frame();
    EXPECT_EQ(c.inits, 1);
    EXPECT_EQ(c.injector()->get<ViewLayerManager>()->getLayer("hidden")->numChildren(), 0);
}

// With the third argument left out the context starts by itself. The fixture's root is already on
// the stage, so that start is immediate; the other context waits until its root is added.
TEST_F(SceneGameContextTest, automatic_start_begins_at_once_on_the_stage_or_when_the_root_gets_there) {
    auto onStage = SceneGameContext::create<DeviceLikeContext>(root, runtime());
    EXPECT_TRUE(onStage->started());

    auto offStageRoot = std::make_shared<ui::LayoutGroup>();
    auto later = SceneGameContext::create<DeviceLikeContext>(offStageRoot, runtime());
    EXPECT_FALSE(later->started());
    stage->addChild(offStageRoot);
    EXPECT_TRUE(later->started());
}

// The failing step costs one extra frame. Frame 1 runs all the steps and reports the error, frame
// 2 repeats startup3, and frame 3 runs the chain's own step and init.
TEST_F(SceneGameContextTest, a_failing_step_is_reported_and_tried_again_while_the_chain_waits_for_it) {
    ErrorReportingReset resetReporting;
    auto reporter = RecordingErrorReporter::install();
    auto& c = make();
    int failures = 1;
    c.addStepBinder("startup3", [&](SceneGameContext&) {
        // Throws on the first run only: failures is 1 when first tested and 0 at the second try.
        if (failures-- > 0) throw Error("step three failed");
    });
    c.startup();
    frame();
    ASSERT_EQ(reporter->uncaught.size(), 1u);
    EXPECT_EQ(reporter->uncaught[0], "step three failed");
    EXPECT_EQ(c.log.back(), "startup12@1") << "the other steps ran";
    frame();
    EXPECT_EQ(c.inits, 0) << "the root waits for the step tried again";
    frame();
    EXPECT_EQ(c.inits, 1);
}

// Both faults have to show in the constructor, before any layer or step exists. The second case
// changes nothing but the clock, so the Error can only come from that.
TEST_F(SceneGameContextTest, construction_without_a_root_or_clocks_is_refused) {
    EXPECT_THROW(DeviceLikeContext(nullptr, runtime(), false), Error);
    ContextRuntime noClock = runtime();
    noClock.clock = nullptr;
    EXPECT_THROW(DeviceLikeContext(root, noClock, false), Error);
}

// What each step may rely on: the bindings of the steps before it, none of those after.
TEST_F(SceneGameContextTest, each_step_sees_the_bindings_of_earlier_steps_and_none_of_later_ones) {
    auto& c = make();
    // One flag for each of five bindings that appear at different steps, so together they mark out
    // the order of the chain.
    struct Seen {
        bool isInteractive, lowMemory, lowFps, restoreComplete, requestSignal;
    };
    std::vector<Seen> seen(14);
    for (int i = 0; i <= 13; ++i) {
        // Each binder writes to its own slot. The vector has its full 14 entries from the start,
        // so the index is valid and the reference stays good.
        c.addStepBinder("startup" + std::to_string(i), [&seen, i](SceneGameContext& ctx) {
            auto& in = *ctx.injector();
            seen[i] = {in.hasValue("isInteractive"), in.hasMapping<LowMemorySignal>(),
                       in.hasMapping<LowFPSSignal>(), in.hasMapping<CountedSignal>("RestoreCompleteSignal"),
                       in.hasMapping<RequestSignal>()};
        });
    }
    c.startup();
    frame();
    frame();
    for (int i = 0; i <= 13; ++i) {
        SCOPED_TRACE("startup" + std::to_string(i));
        // Each number is the first step whose binder finds the binding. The low FPS signal, for
        // example, is missing up to startup5, present from startup6, and must stay bound to the
        // end.
        EXPECT_EQ(seen[i].isInteractive, i >= 2);
        EXPECT_EQ(seen[i].lowMemory, i >= 3);
        EXPECT_EQ(seen[i].lowFps, i >= 6);
        EXPECT_EQ(seen[i].restoreComplete, i >= 10);
        EXPECT_EQ(seen[i].requestSignal, i >= 12);
    }
}

// The device's first step clears preloader before the flags are bound as isInteractive. The change
// shows through the injector because both sides hold the same object; a copy could drift apart
// from it. The loading flag stays true, so clearing one leaves the other alone.
TEST_F(SceneGameContextTest, the_interactivity_flags_are_one_shared_object) {
    auto& c = make();
    c.startup();
    frame();
    Value flags = c.injector()->value("isInteractive");
    ASSERT_TRUE(flags.asObject());
    EXPECT_EQ(flags.asObject(), c.interactivityFlags());
    EXPECT_EQ(flags["preloader"].asBool(), false) << "cleared by the device's first step";
    EXPECT_EQ(flags["loading"].asBool(), true);
    EXPECT_EQ(MainGameView::injector(), c.injector()) << "published for code that is not injected";
}

// Asking twice must give the same object. Otherwise a listener added through one lookup would miss
// a dispatch made through another.
TEST_F(SceneGameContextTest, signals_bound_under_names_are_single_named_instances) {
    auto& c = make();
    c.startup();
    frame();
    auto& in = *c.injector();
    for (const char* name : {"StartProcessingActions", "StopProcessingActions", "UpdateFriendsStatusSignal",
                             "AppBackgroundedSignal", "LeaveSignal", "ServiceRetrySignal", "AppLinkProcessedSignal",
                             "SlotsPayoutFrameFinishedSignal", "PlayerDataCommandSignal", "SaveSettingsSignal"}) {
        auto signal = in.get<BaseSignal>(name);
        ASSERT_TRUE(signal) << name;
        EXPECT_EQ(signal->name(), name);
        EXPECT_EQ(in.get<BaseSignal>(name), signal);
    }
    // The last value sent with this signal is a function, so whoever dispatches it has to put the
    // callback at the end.
    EXPECT_EQ(in.get<PopupSignal>("ShowStoreSignal")->valueTypes().back().name(), "Function");
    EXPECT_EQ(in.get<CountedSignal>("SlideInAvailableSignal")->name(), "SlideInAvailableSignal");
    EXPECT_EQ(in.get<LowMemorySignal>()->name(), "");
}

// The fourth device step has already mapped this signal to InteractiveCommand. If startup8 mapped
// a new one over it, the dispatch would reach a signal without the command and the count would
// stay at 0. Exactly 1 also rules out a command bound twice.
TEST_F(SceneGameContextTest, startup8_keeps_the_game_interactive_signal_the_device_bound) {
    auto& c = make();
    c.startup();
    frame();
    ASSERT_TRUE(c.deviceInteractive);
    auto bound = c.injector()->get<BaseSignal>("GameInteractiveSignal");
    EXPECT_EQ(bound, c.deviceInteractive);
    bound->dispatch();
    EXPECT_EQ(InteractiveCommand::runs, 1);
}

// Code may ask for these names although no step binds them. Each way of asking has to give an
// empty result instead of throwing: fill returns false, get gives null and value is nullish. The
// second frame lets startup13 run too, so no step is left that could bind them.
TEST_F(SceneGameContextTest, names_requested_but_never_bound_inject_as_null) {
    auto& c = make();
    c.startup();
    frame();
    frame();
    auto& in = *c.injector();
    for (const char* name : {"InitialDataBarrier", "AssetUrlsLoadedSignal", "crossPromoCampaign", "handoffTicket",
                             "UnlockChestAcquiredSignal", "DisplayLobbySignal", "LoadingViewLoadedSignal",
                             "ReturnToLobbyCommandSignal", "ShowCompetitionNoAwardSignal"}) {
        std::shared_ptr<BaseSignal> field;
        EXPECT_FALSE(in.fill(field, name)) << name;
        EXPECT_EQ(in.get<BaseSignal>(name), nullptr) << name;
        EXPECT_TRUE(in.value(name).isNullish()) << name;
    }
}

// The context lost and created between the two frames goes unnoticed, because listening begins in
// startup13. After that each loss and creation places one cover step at once.
TEST_F(SceneGameContextTest, each_gpu_context_recreation_after_start_up_places_one_cover_step) {
    auto& c = make();
    c.startup();
    auto hidden = [&] { return c.injector()->get<ViewLayerManager>()->getLayer("hidden"); };
    frame();
    graphics->lose();
    graphics->created("before listening");
    frame();  // startup13: listening starts now
    EXPECT_EQ(hidden()->numChildren(), 0) << "nothing placed at start-up";
    graphics->lose();
    graphics->created("again");
    ASSERT_EQ(hidden()->numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<HandleContextLost>(hidden()->getChildAt(0)));
    graphics->lose();
    graphics->created("and again");
    // No frame has run since the first cover step was placed, so it is still there and the second
    // one joins it.
    EXPECT_EQ(hidden()->numChildren(), 2);
}

// The fixture's own graphics context was created in SetUp, which would make the next creation a
// repeat. This one has never been created, so its first creation has nothing to restore and only
// the second counts.
TEST_F(SceneGameContextTest, a_first_gpu_context_created_after_listening_began_is_no_recreation) {
    // Replaced before make(), because runtime() hands the current pointer to the new context.
    graphics = std::make_shared<GraphicsContext>();  // never created yet
    auto& c = make();
    c.startup();
    frame();
    frame();
    graphics->created("first");
    EXPECT_EQ(c.injector()->get<ViewLayerManager>()->getLayer("hidden")->numChildren(), 0);
    graphics->lose();
    graphics->created("second");
    EXPECT_EQ(c.injector()->get<ViewLayerManager>()->getLayer("hidden")->numChildren(), 1);
}


// The entries and the manufacturer go in; the last three fields are what startup1 must make of
// them.
struct LaunchCase {
    const char* label;
    std::vector<std::pair<const char*, const char*>> entries;
    std::string manufacturer;
    bool pseudoloc;
    std::string locale;
    std::string platform;
};

TEST_F(SceneGameContextTest, startup1_reads_translation_settings_and_platform_from_the_launch_parameters) {
    // A locale counts only together with localize set to true: fr_FR with false falls back to
    // en-us. es_ES is turned into es_MX. Pseudo-localization needs exactly "true", so "TRUE"
    // leaves it off. The platform comes from the manufacturer text: "Apple iOS" gives IOS, Google
    // and Samsung give ANDROID.
    const std::vector<LaunchCase> cases{
        {"nothing given", {{"locale", ""}}, "Linux", false, "en-us", "ANDROID"},
        {"pseudo and locale", {{"enable_pseudoloc", "true"}, {"locale", "fr_FR"}, {"localize", "true"}}, "Google", true,
         "fr_FR", "ANDROID"},
        {"locale without localize", {{"locale", "fr_FR"}, {"localize", "false"}}, "Samsung", false, "en-us", "ANDROID"},
        {"pseudo not exactly true", {{"enable_pseudoloc", "TRUE"}}, "Linux", false, "en-us", "ANDROID"},
        {"ios in any case", {}, "Apple iOS", false, "en-us", "IOS"},
        {"spanish", {{"locale", "es_ES"}, {"localize", "true"}}, "", false, "es_MX", "ANDROID"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        // The locale settings are static, so without this a row could pass on what the row before
        // had set.
        I18NManager::reset();
        // Each row gets a root of its own, taken off the stage at the end, so its layers do not
        // mix with another context's.
        auto freshRoot = std::make_shared<ui::LayoutGroup>();
        stage->addChild(freshRoot);
        auto c = std::make_shared<DeviceLikeContext>(freshRoot, runtime(row.manufacturer), false);
        for (const auto& [k, v] : row.entries) c->launchParameters()->set(k, Value(v));
        c->startup();
        frame();
        EXPECT_EQ(I18NManager::usePseudoloc(), row.pseudoloc);
        EXPECT_EQ(I18NManager::getLocale(), row.locale);
        EXPECT_EQ(*c->injector()->value("platform").asString(), row.platform);
        freshRoot->removeFromParent();
    }
}

TEST_F(SceneGameContextTest, startup1_binds_the_named_launch_values) {
    auto& c = make();
    auto& launch = *c.launchParameters();
    launch.set("url", Value("https://game.example/"));
    launch.set("asset_urls", Value("https://a1/ https://a2/"));
    launch.set("start_time", Value(1700000000000.0));
    launch.set("app_version", Value("3.1.0"));
    launch.set("fb_canvas_page", Value("apps.example/slots"));
    c.startup();
    frame();
    auto& in = *c.injector();
    EXPECT_EQ(*in.value("serverUrl").asString(), "https://game.example/");
    EXPECT_EQ(*in.value("assetUrls").asString(), "https://a1/ https://a2/");
    EXPECT_EQ(*in.value("gameStartTime").asNumber(), 1700000000000.0);
    EXPECT_EQ(*in.value("appVersion").asString(), "3.1.0");
    EXPECT_EQ(*in.value("facebookCanvasPage").asString(), "https://apps.example/slots");
    // SetUp moved the fake clock to 1234 with the application start at 0, and the time has not
    // moved since.
    EXPECT_EQ(*in.value("loadStartTime")["time"].asInteger(), 1234);
    EXPECT_EQ(in.value("isPMX").asBool(), false);
    // Entries the device does not set are bound, and empty.
    for (const char* absent : {"sessionId", "appStoreVersion", "fb_action_ids", "fb_action_types"}) {
        EXPECT_TRUE(in.hasValue(absent)) << absent;
        EXPECT_TRUE(in.value(absent).isNullish()) << absent;
    }
}

// A view whose mediator writes down when it is registered and removed.
class TrackedView : public Sprite {};
// The mediator map creates the mediators itself, so a test cannot hand one a log; the static
// pointer takes its place. It has to be set before the first view is registered, as both methods
// use it unchecked.
struct TrackedMediator : Mediator {
    static inline std::vector<std::string>* log = nullptr;
    void onRegister() override { log->push_back("register"); }
    void onRemove() override { log->push_back("remove"); }
};

// Removal of a mediator waits for the next frame. A view moved to another parent leaves the stage
// and returns within one frame, so it keeps its mediator and is registered only once. Its own
// removal listener can also still count on the mediator.
TEST_F(SceneGameContextTest, a_view_keeps_its_mediator_through_its_own_removal_and_through_a_move_within_a_frame) {
    std::vector<std::string> log;
    TrackedMediator::log = &log;
    auto& c = make();
    c.startup();
    c.mediatorMap().map<TrackedView, TrackedMediator>();
    auto first = std::make_shared<Sprite>();
    auto second = std::make_shared<Sprite>();
    root->addChild(first);
    root->addChild(second);
    auto view = std::make_shared<TrackedView>();
    // Captures the pointer by reference: a copy held by the view's own listener would keep the
    // view alive for good.
    view->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) {
        log.push_back(c.mediatorMap().hasMediator(view) ? "left the stage with its mediator" : "left alone");
    });

    first->addChild(view);
    // Adding the view to a second parent takes it out of the first, which sends the removal event
    // although the view is back on the stage at once.
    second->addChild(view);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"register", "left the stage with its mediator"}));

    view->removeFromParent();
    // The view is off the stage but no frame has passed, so the mediator is still there; the next
    // frame logs the remove.
    EXPECT_TRUE(c.mediatorMap().hasMediator(view));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"register", "left the stage with its mediator",
                                             "left the stage with its mediator", "remove"}));
    EXPECT_FALSE(c.mediatorMap().hasMediator(view));
    // The log is a local of this test, so the static pointer must not outlive it.
    TrackedMediator::log = nullptr;
}

}  // namespace
}  // namespace lumi
