/*
 * Sets up the shared container of the game and fills it in a fixed sequence of steps. The
 * constructor prepares the injector, event bus, view map and mediator map; begin() then waits for
 * the root view to be on stage and calls startup(), which creates the layers and places a root
 * Call with thirteen child steps on "hidden". Each child step binds its own group and then runs
 * the binders registered under its name, so later steps can rely on what earlier ones bound. The
 * root's own callee, startup13, runs last, calls init() and begins to watch for graphics contexts.
 * Callbacks that outlive a call hold the context weakly, so that pending work does not keep it
 * alive.
 */
#include "core/context/SceneGameContext.h"

#include <algorithm>
#include <cctype>

#include "core/app/MainGameView.h"
#include "core/command/LowFPSCommand.h"
#include "core/command/LowMemoryCommand.h"
#include "core/command/ProcessDelayedEventsCommand.h"
#include "core/command/ProcessPlayerEventsCommand.h"
#include "core/command/RecordRequestSentCommand.h"
#include "core/enum/ClientPlatform.h"
#include "core/model/DelayedEventsModel.h"
#include "core/model/PlayerEventModel.h"
#include "core/process/Call.h"
#include "core/processes/HandleContextLost.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/CountedSignal.h"
#include "core/signals/DeviceProfileChangedSignal.h"
#include "core/signals/FacebookServicePurchaseSignal.h"
#include "core/signals/FacebookServiceSignal.h"
#include "core/signals/LowFPSSignal.h"
#include "core/signals/LowMemorySignal.h"
#include "core/signals/PendingRewardResultSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/signals/ProcessDelayedEventsCommandSignal.h"
#include "core/signals/RequestSignal.h"
#include "core/signals/ShowChallengeProgressSignal.h"
#include "core/signals/ShowLevelUpSignal.h"
#include "core/signals/ShowMultiLevelUpSignal.h"
#include "core/signals/ViralServiceRequestSentSignal.h"
#include "core/signals/ViralServiceSignal.h"
#include "core/util/LayoutUtil.h"
#include "core/schedule/ProcessManager.h"
#include "core/util/i18n/I18NManager.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "platform/app/Application.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/time/IClock.h"

namespace lumi {
namespace {

// Lower-cases byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char above 127 can have.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

// The maps are built in the initialiser list because the listener and the injector entries in the
// body need them. Nothing here may call weak_from_this(): the shared owner exists only once
// make_shared has returned, which is why begin() is a separate call.
SceneGameContext::SceneGameContext(std::shared_ptr<DisplayObjectContainer> rootView, ContextRuntime runtime,
                                   bool autoStart, Object valueMap, ClassBindings classMap,
                                   ClassBindings signalCommandMap)
    : rootView_(rootView),
      runtime_(std::move(runtime)),
      autoStart_(autoStart),
      valueMap_(std::move(valueMap)),
      classMap_(std::move(classMap)),
      signalCommandBindings_(std::move(signalCommandMap)),
      injector_(Injector::create()),
      eventDispatcher_(std::make_shared<EventDispatcher>()),
      viewMap_(std::make_shared<ViewMap>(injector_, rootView)),
      mediatorMap_(std::make_shared<MediatorMap>(injector_, rootView)) {
    if (!rootView) throw Error("SceneGameContext needs a root view", 0, "ArgumentError");
    // The check reads runtime_, since the parameter was moved from in the initialiser list. Both
    // clocks are needed later: startup() builds the scheduler from them, and startup1 reads the
    // first one.
    if (!runtime_.clock || !runtime_.mainClock) {
        throw Error("SceneGameContext needs the runtime's clock and the main frame clock", 0, "ArgumentError");
    }
    // The listener gets raw pointers to both maps. It is declared after them in the class, so it
    // is destroyed before them; keep that order.
    viewListener_ = std::make_unique<ContextViewListener>(rootView, viewMap_.get(), mediatorMap_.get());
    // A view leaves its mediator after the frame, not while the display list takes it out: the
    // view's own removed-from-stage handling, in which its mediator still takes part, comes
    // after the list's "removed", and a view moved to another parent within the frame (a
    // sub-view from "hidden" into its host) keeps its mediator. Without an application shell
    // (a test) the scheduler's next frame stands in for the frame's end.
    Application* application = runtime_.application;
    // The injector holds the mediator map, and the map holds this queue function, so a strong
    // capture would close a cycle. Work is deferred to the application's queue if there is one,
    // otherwise to the scheduler once startup() has mapped it; before that it runs at once.
    std::weak_ptr<Injector> weakInjector = injector_;
    mediatorMap_->setTearDownQueue([application, weakInjector](std::function<void()> work) {
        if (application) {
            application->destructionQueue().defer(std::move(work));
            return;
        }
        std::shared_ptr<Injector> in = weakInjector.lock();
        if (in && in->hasMapping<ProcessManager>()) {
            in->get<ProcessManager>()->delayCall(std::move(work), 0);
            return;
        }
        work();
    });
    injector_->mapInstance<DisplayObjectContainer>(rootView, "contextView");
    injector_->mapInstance<EventDispatcher>(eventDispatcher_);
    injector_->mapInstance<MediatorMap>(mediatorMap_);
    // Both flags start as true. startup2 binds this same object as "isInteractive", so whoever
    // holds it sees later changes to the flags.
    interactivityFlags_->set("preloader", Value(true));
    interactivityFlags_->set("loading", Value(true));
}

SceneGameContext::~SceneGameContext() {
    // The mediator map holds the container that holds it; end that here so neither outlives
    // the context.
    injector_->unmap<MediatorMap>();
    // Steps still running hold services and models that hold the scheduler that holds the
    // steps: nothing of the context runs after it, so its scheduled work goes with it.
    if (auto scheduler = scheduler_.lock()) scheduler->purge();
}

// Called by create() once the object has its shared owner. With automatic start off it does
// nothing, and the caller has to call startup(). The connection is kept in a member, so the wait
// for the stage belongs to the context.
void SceneGameContext::begin() {
    if (!autoStart_) return;
    auto root = rootView_.lock();
    if (root->isOnStage()) {
        startup();
        return;
    }
    std::weak_ptr<SceneGameContext> weak = weak_from_this();
    addedToStage_ = root->addEventListenerOnce(Event::ADDED_TO_STAGE, [weak](Event&) {
        if (auto self = weak.lock()) self->startup();
    });
}

// The name is not checked: a binder stored under a name that no step uses just stays in the map.
// One added after its step has run is not called for it either.
void SceneGameContext::addStepBinder(const std::string& step, StepBinder binder) {
    binders_[step].push_back(std::move(binder));
}

// The loop walks the stored vector itself, so a binder must not add another one for the same step:
// push_back could move the elements under the loop. Adding for a different step is fine, as map
// entries stay where they are.
void SceneGameContext::runBinders(const std::string& step) {
    auto it = binders_.find(step);
    if (it == binders_.end()) return;
    for (const auto& binder : it->second) binder(*this);
}

NamedSignalCommandMap& SceneGameContext::signalCommandMap() {
    if (!commandMap_) commandMap_ = std::make_unique<NamedSignalCommandMap>(injector_);
    return *commandMap_;
}

// Only text counts. An entry holding a boolean true gives an empty string here, so comparisons
// such as launchText("localize") == "true" need the word itself as text.
std::string SceneGameContext::launchText(std::string_view name) const {
    auto text = launchParameters_->get(name).asString();
    return text ? std::string(*text) : std::string();
}

void SceneGameContext::startup() {
    // The flag is set before any work, so a repeated call returns here and cannot map the
    // factories or add the layers a second time.
    if (started_) return;
    started_ = true;
    auto root = rootView_.lock();

    std::weak_ptr<DisplayObjectContainer> weakRoot = root;
    injector_->mapSingletonFactory<ViewLayerManager>([weakRoot](Injector&) {
        auto layers = std::make_shared<ViewLayerManager>();
        layers->setRootView(weakRoot);
        return layers;
    });
    // The factory captures a copy of the runtime, not the context, so the injector that stores it
    // gains no reference back to its owner.
    injector_->mapSingletonFactory<ProcessManager>([runtime = runtime_](Injector&) {
        return std::make_shared<ProcessManager>(runtime.mainClock, *runtime.clock);
    });
    viewMap_->mapType<Process>();
    // Libraries register here the screens and steps that code below them places by name.
    injector_->mapSingleton<DisplayFactories>();

    auto layers = injector_->get<ViewLayerManager>();
    scheduler_ = injector_->get<ProcessManager>();  // the steps join it as they reach the stage
    for (const char* name : LAYERS) layers->addLayer(name);

    // The root Call carries startup13 as its own callee, while its children carry the earlier
    // steps. It goes onto "hidden" only after addStartupCalls has added the children, so the chain
    // reaches the stage complete.
    auto chain = injector_->instantiate<Call>();
    std::weak_ptr<SceneGameContext> weak = weak_from_this();
    chain->setCallee([weak] {
        if (auto self = weak.lock()) self->startup13();
    });
    addStartupCalls(chain);
    layers->layerAddChild("hidden", chain);
}

// The order of these lines is the order of execution, and each name is also the key under which
// binders are found. The member pointers refer to virtual methods, so a subclass's override is
// what runs.
void SceneGameContext::addStartupCalls(const std::shared_ptr<Call>& root) {
    addStep(root, "startup0", &SceneGameContext::startup0);
    addStep(root, "startup1", &SceneGameContext::startup1);
    addStep(root, "startup2", &SceneGameContext::startup2);
    addStep(root, "startup3", &SceneGameContext::startup3);
    addStep(root, "startup4", &SceneGameContext::startup4);
    addStep(root, "startup5", &SceneGameContext::startup5);
    addStep(root, "startup6", &SceneGameContext::startup6);
    addStep(root, "startup7", &SceneGameContext::startup7);
    addStep(root, "startup8", &SceneGameContext::startup8);
    addStep(root, "startup9", &SceneGameContext::startup9);
    addStep(root, "startup10", &SceneGameContext::startup10);
    addStep(root, "startup11", &SceneGameContext::startup11);
    addStep(root, "startup12", &SceneGameContext::startup12);
}

// Wraps a member function so that it is skipped once the context is gone, then passes it to the
// overload below, which adds the binders.
void SceneGameContext::addStep(const std::shared_ptr<Call>& root, const std::string& name,
                               void (SceneGameContext::*step)()) {
    std::weak_ptr<SceneGameContext> weak = weak_from_this();
    addStep(root, name, [weak, step] {
        if (auto self = weak.lock()) ((*self).*step)();
    });
}

void SceneGameContext::addStep(const std::shared_ptr<Call>& root, const std::string& name, std::function<void()> step) {
    auto call = injector_->instantiate<Call>();
    call->setName(name);
    std::weak_ptr<SceneGameContext> weak = weak_from_this();
    // If the step throws, its binders do not run in that frame. If a binder throws, the retry
    // starts again from the step: with two binders and a failure in the second, the next frame
    // runs the step, the first binder and the second again. Steps and binders therefore have to
    // tolerate being repeated.
    call->setCallee([weak, name, step = std::move(step)] {
        step();
        if (auto self = weak.lock()) self->runBinders(name);
    });
    root->addChild(call);
}

void SceneGameContext::startup0() {
    MainGameView::setInjector(injector_);
}

// Turns the launch parameters into named values. They are read at this point, so a device has to
// fill them in startup0 or in one of its binders.
void SceneGameContext::startup1() {
    I18NManager::setPseudoloc(launchText("enable_pseudoloc") == "true");
    const std::string locale = launchText("locale");
    // The requested locale is used only when it is not empty and "localize" is the text "true". A
    // locale of "fr-fr" without "localize" therefore still gives "en-us".
    I18NManager::setLocale(!locale.empty() && launchText("localize") == "true" ? locale : std::string("en-us"));

    const Object& launch = *launchParameters_;
    injector_->mapValue("serverUrl", launch.get("url"));
    injector_->mapValue("assetUrls", launch.get("asset_urls"));
    injector_->mapValue("sessionId", launch.get("session_id"));
    injector_->mapValue("gameStartTime", launch.get("start_time"));
    auto loadStart = Object::make();
    // Stores the time already spent since the application started, not a clock reading: a start at
    // 1000 ms and a reading of 3500 ms give 2500.
    loadStart->set("time", Value(runtime_.clock->monotonicMs() - runtime_.applicationStartMs));
    injector_->mapValue("loadStartTime", Value(loadStart));
    injector_->mapValue("appVersion", launch.get("app_version"));
    injector_->mapValue("appStoreVersion", launch.get("app_store_version"));
    injector_->mapValue("fb_action_ids", launch.get("fb_action_ids"));
    injector_->mapValue("fb_action_types", launch.get("fb_action_types"));
    injector_->mapValue("facebookCanvasPage", Value("https://" + launchText("fb_canvas_page")));
    // A substring match that ignores case, so "iOS Device" selects IOS. Any manufacturer without
    // "ios" in it, an empty one included, selects ANDROID.
    const bool ios = lowerCase(runtime_.manufacturer).find("ios") != std::string::npos;
    injector_->mapValue("platform", Value(std::string(ios ? ClientPlatform::IOS : ClientPlatform::ANDROID)));
    injector_->mapValue("isPMX", Value(isPMX()));
}

void SceneGameContext::startup2() {
    injector_->mapValue("isInteractive", Value(interactivityFlags_));
    bindNamedSignal<BaseSignal>("StartProcessingActions");
    bindNamedSignal<BaseSignal>("StopProcessingActions");
    bindNamedSignal<BaseSignal>("UpdateFriendsStatusSignal");
}

void SceneGameContext::startup3() { signalCommandMap().mapSignalClass<LowMemorySignal, LowMemoryCommand>(); }

void SceneGameContext::startup4() {
    signalCommandMap().mapSignalClass<ViralServiceRequestSentSignal, RecordRequestSentCommand>("viral_request_result");
}

void SceneGameContext::startup5() {
    // Its command refreshes the player data: the server library binds it.
    bindNamedSignal<BaseSignal>("PlayerDataCommandSignal");
    bindNamedSignal<PendingRewardResultSignal>("");
}

// Binds signals by name without commands, so they have an instance to listen to or dispatch before
// the later steps run. Only the low frame rate signal is paired with a command here.
void SceneGameContext::startup6() {
    bindNamedSignal<BaseSignal>("AppBackgroundedSignal");
    bindNamedSignal<BaseSignal>("AppForegroundedSignal");
    bindNamedSignal<PopupSignal>("ShowControlsMenuSignal");
    bindNamedSignal<ShowLevelUpSignal>("ShowLevelUpSignal");
    bindNamedSignal<ShowMultiLevelUpSignal>("ShowMultiLevelUpSignal");
    bindNamedSignal<ShowChallengeProgressSignal>("ShowChallengeProgressSignal");
    bindNamedSignal<CountedSignal>("SlideInAvailableSignal");
    bindNamedSignal<PopupSignal>("RateAppSignal");
    bindNamedSignal<PopupSignal>("ShowStoreSignal");
    bindNamedSignal<BaseSignal>("ResetTableCompleteSignal");
    bindNamedSignal<BaseSignal>("LeaveSignal");
    bindNamedSignal<BaseSignal>("HideHudContentSignal");
    bindNamedSignal<BaseSignal>("ShowHudContentSignal");
    bindNamedSignal<DeviceProfileChangedSignal>("DeviceProfileChanged");
    signalCommandMap().mapSignalClass<LowFPSSignal, LowFPSCommand>();
}

void SceneGameContext::startup7() { bindNamedSignal<BaseSignal>("SlotsPayoutFrameFinishedSignal"); }

void SceneGameContext::startup8() {
    // The device binds it first, together with its command; that instance stays.
    if (!injector_->hasMapping<BaseSignal>("GameInteractiveSignal")) bindNamedSignal<BaseSignal>("GameInteractiveSignal");
    bindNamedSignal<BaseSignal>("ServiceRetrySignal");
}

// Binds nothing itself, but the step still has its place in the chain, so binders registered for
// "startup9" run after those of startup8 and before startup10.
void SceneGameContext::startup9() {}

void SceneGameContext::startup10() {
    auto& commands = signalCommandMap();
    commands.mapSignalClass<BaseSignal, ProcessPlayerEventsCommand>("ProcessPlayerEventsSignal");
    commands.mapSignalClass<ProcessDelayedEventsCommandSignal, ProcessDelayedEventsCommand>();
    // Their commands work on the player's settings: the server library binds them.
    bindNamedSignal<BaseSignal>("SaveSettingsSignal");
    bindNamedSignal<BaseSignal>("InitializePlayerSettingsSignal");
    bindNamedSignal<CountedSignal>("RestoreCompleteSignal");
}

void SceneGameContext::startup11() { bindNamedSignal<BaseSignal>("AppLinkProcessedSignal"); }

void SceneGameContext::startup12() {
    // One signal class under five names gives each outcome its own signal, so a listener chooses
    // the outcome by the name it asks for.
    for (const char* name : {"fb_app_requests_loaded", "fb_feed_posted", "fb_feed_canceled", "fb_request_sent",
                             "fb_request_canceled"}) {
        bindNamedSignal<FacebookServiceSignal>(name);
    }
    bindNamedSignal<ViralServiceSignal>("viral_requests_loaded");
    bindNamedSignal<FacebookServicePurchaseSignal>("fb_purchase_canceled");
    bindNamedSignal<FacebookServicePurchaseSignal>("fb_purchase_completed");
    bindNamedSignal<RequestSignal>("");
    injector_->mapSingleton<PlayerEventModel>();
    injector_->mapSingleton<DelayedEventsModel>();
    injector_->mapSingleton<LayoutUtil>();
}

// The root Call's callee is set directly and not through addStep, so the binders have to be run
// here. The count goes up before init(), so initialised() is already true inside it.
void SceneGameContext::startup13() {
    runBinders("startup13");
    ++initCount_;
    init();
    listenForGpuContexts();
}

void SceneGameContext::init() {}

void SceneGameContext::listenForGpuContexts() {
    if (!runtime_.graphics) return;
    // Records whether a context exists now, to tell a first creation from a later one. If one is
    // available, the next creation event counts as a loss; if none is, the first event only sets
    // the flag and the second one counts.
    gpuContextKnown_ = runtime_.graphics->isAvailable();
    std::weak_ptr<SceneGameContext> weak = weak_from_this();
    gpuCreated_ = runtime_.graphics->addEventListener(Event::CONTEXT_CREATED, [weak](Event& e) {
        if (auto self = weak.lock()) self->onGpuContextCreated(e);
    });
}

void SceneGameContext::onGpuContextCreated(Event&) {
    // A creation while a context is known is a re-creation after a loss.
    if (gpuContextKnown_) {
        // Each re-creation places a new HandleContextLost on "hidden", so repeated losses are each
        // handled by a process of their own.
        injector_->get<ViewLayerManager>()->layerAddChild("hidden", injector_->instantiate<HandleContextLost>());
    }
    gpuContextKnown_ = true;
}

}  // namespace lumi
