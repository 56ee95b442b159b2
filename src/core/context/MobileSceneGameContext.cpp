/*
 * Builds and runs the application on a device: six start-up steps fill the injector, a network
 * probe gates the session flow, and handlers then answer application events. The configuration map
 * is edited first, copied into the launch parameters and then bound key by key, so the order of
 * the steps matters. Later code finds signals and services by name or type in that injector.
 * Control returns through callbacks that hold the context weakly, so a late event after its
 * destruction does nothing. Returning from the background, a request failure and an opened link
 * all work on the same session and reward tickets.
 */
#include "core/context/MobileSceneGameContext.h"

#include <cmath>

#include "core/app/TzMobileApp.h"
#include "core/command/DisplayFacebookAppPermissionErrorPopup.h"
#include "core/command/DisplayNativeNetworkErrorPopupCommand.h"
#include "core/command/DisplayNativePopupCommand.h"
#include "core/command/NativeActivityIndicatorCommand.h"
#include "core/command/HandleMobileGameInteractiveCommand.h"
#include "core/error/ErrorManager.h"
#include "core/error/ErrorReporting.h"
#include "core/model/DeepLinkData.h"
#include "core/model/NativePopupContent.h"
#include "core/model/PushNotificationData.h"
#include "core/process/SingleInstanceProcess.h"
#include "core/process/Call.h"
#include "core/controller/IStatsController.h"
#include "core/enum/ClientPlatform.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/ProcessManager.h"
#include "core/service/IAdService.h"
#include "core/service/IAdjustService.h"
#include "core/service/IDeepLinkService.h"
#include "core/service/IFacebookService.h"
#include "core/service/IPlayerSession.h"
#include "core/service/IPushNotificationService.h"
#include "core/service/ISoundManager.h"
#include "core/service/IiAdAttributionService.h"
#include "core/service/NullDeepLinkService.h"
#include "core/service/NullPushNotificationService.h"
#include "core/service/NulliAdAttributionService.h"
#include "core/service/TestFlightService.h"
#include "core/service/INetworkMonitor.h"
#include "core/schedule/ElapsedTimer.h"
#include "core/signals/ActivityIndicatorSignal.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"
#include "core/util/AppLinkQuery.h"
#include "core/util/FPSTracker.h"
#include "core/util/PreloaderProgressTracker.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "platform/app/Application.h"
#include "platform/device/SystemBrowser.h"
#include "platform/display/Stage.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/event/Event.h"
#include "platform/json/JsonReader.h"
#include "platform/native/firebase/IFirebase.h"
#include "platform/trace/DebugTrace.h"
#include "platform/tween/TweenClock.h"
#include "platform/device/AlertService.h"
#include "platform/device/IdleMode.h"
#include "platform/time/IClock.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

// A null or undefined value becomes empty text, so callers can test a missing setting with empty()
// alone.
std::string textOf(const Value& v) { return v.isNullish() ? std::string() : Coercion::toText(v); }

// Wraps an object owned elsewhere for an injector that takes shared pointers. Aliasing an empty
// shared_ptr gives a pointer without a control block: releasing it deletes nothing, and the object
// must outlive the users of the mapping. A weak_ptr made from it counts as expired at once.
template <typename T>
std::shared_ptr<T> unowned(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

// Makes a callback that does not keep the context alive. The cast is unchecked, so the context
// passed in must really be a Self; once the context is gone the lock gives null and the call is
// skipped.
template <typename Self>
std::function<void()> weakCall(const std::shared_ptr<SceneGameContext>& context, void (Self::*fn)()) {
    std::weak_ptr<SceneGameContext> weak = context;
    return [weak, fn] {
        if (auto self = std::static_pointer_cast<Self>(weak.lock())) ((*self).*fn)();
    };
}

}  // namespace

void MobileSceneGameContext::startup() {
    // The guard comes before the idle mode as well, so a repeated call does not turn keep-awake on
    // again while the application is in the background.
    if (started()) return;
    if (runtime().idleMode) runtime().idleMode->setIdleMode(IdleMode::KeepAwake);
    SlotsSceneGameContext::startup();
}

void MobileSceneGameContext::addStartupCalls(const std::shared_ptr<Call>& root) {
    // The outer lambda uses this only while the steps are being added; the closure it returns
    // holds a weak pointer and the member pointer. The steps are virtual, so calling through that
    // pointer reaches a subclass's override.
    auto step = [this](void (MobileSceneGameContext::*fn)()) {
        std::weak_ptr<SceneGameContext> weak = weak_from_this();
        return [weak, fn] {
            if (auto self = std::static_pointer_cast<MobileSceneGameContext>(weak.lock())) ((*self).*fn)();
        };
    };
    addStep(root, "mobileStartup0", step(&MobileSceneGameContext::mobileStartup0));
    addStep(root, "mobileStartup1", step(&MobileSceneGameContext::mobileStartup1));
    addStep(root, "mobileStartup2", step(&MobileSceneGameContext::mobileStartup2));
    addStep(root, "mobileStartup3", step(&MobileSceneGameContext::mobileStartup3));
    addStep(root, "mobileStartup4", step(&MobileSceneGameContext::mobileStartup4));
    addStep(root, "mobileStartup5", step(&MobileSceneGameContext::mobileStartup5));
    // The base class adds its calls to the same root last, because the common steps rely on the
    // device steps being ahead of them.
    SlotsSceneGameContext::addStartupCalls(root);
}

// Edits the map in place and is meant to run once per map: a second run would store the versioned
// address as the original and append the folder again.
void MobileSceneGameContext::applyAssetUrlRule(Object& valueMap) {
    const Value configured = valueMap.get("assetsUrl");
    valueMap.set("origAssetsUrl", configured);
    const std::string env = textOf(valueMap.get("env"));
    const std::string version = textOf(valueMap.get("version"));
    if (env == "VADER" || env == "INDIAN" || env == "LOCAL" || version.empty()) return;
    // Plain joining, so the configured address has to bring its own closing slash: "assets/" with
    // version "42" becomes "assets/42/". With an empty version the method has returned above and
    // the address stays as configured.
    valueMap.set("assetsUrl", Value(textOf(configured) + version + "/"));
}

// Prepares what the later steps read. The asset rule must precede both the launch parameters and
// the binding of the configuration keys in mobileStartup1, or they would carry the address without
// its version folder. The server address must be set before the report address and the launch
// parameters use it.
void MobileSceneGameContext::mobileStartup0() {
    // The casino application's own wiring comes before every other binding.
    runBinders(CASINO_WIRING);
    if (runtime().alerts) injector()->mapInstance(unowned(runtime().alerts));
    if (runtime().browser) injector()->mapInstance(unowned(runtime().browser));
    if (TzMobileApp* app = TzMobileApp::instance()) injector()->mapInstance(unowned(&app->loadTimer()), "loadTimer");
    interactivityFlags()->set("preloader", Value(false));
    applyAssetUrlRule(editableValueMap());
    setServerConnection();
    // The path is appended directly, so the server address needs a closing slash. With no address
    // configured the error manager keeps the report address it has.
    if (!serverAddress_.empty()) ErrorManager::current().setReportURL(serverAddress_ + "common/reportError");
    buildLaunchParameters();
    injector()->mapValue("launchParameters", Value(launchParameters()));
    injector()->mapValue("appendSessionId", Value(false));
    // The stage can be mapped only when the root view is already attached to one; otherwise this
    // mapping is left out.
    if (auto root = rootView(); root && root->stage()) injector()->mapInstance<Stage>(root->stage());
}

void MobileSceneGameContext::setServerConnection() { serverAddress_ = textOf(valueMap().get("serverUrl")); }

// Fills the shared launch object in place. "url" comes from serverAddress_, so an override of
// setServerConnection() changes it too, while "asset_urls" takes the address already rewritten by
// the asset rule.
void MobileSceneGameContext::buildLaunchParameters() {
    Object& launch = *launchParameters();
    launch.set("url", Value(serverAddress_));
    launch.set("asset_urls", valueMap().get("assetsUrl"));
    launch.set("client_environment", Value("mobile"));
    launch.set("app_version", Value(runtime().descriptor.versionNumber));
    launch.set("app_store_version", Value(runtime().descriptor.versionLabel));
    launch.set("locale", Value(TzMobileApp::locale()));
    launch.set("localize", Value(TzMobileApp::localize()));
    launch.set("fb_canvas_page", valueMap().get("fbCanvasPageURL"));
    launch.set("start_time", Value(runtime().clock->wallClockMs()));
}

void MobileSceneGameContext::mobileStartup1() {
    const std::string& device = TzMobileApp::deviceString();
    injector()->mapValue("deviceString", Value(device));
    ErrorManager::current().setDevice(device);
    // Each configuration key becomes a named value, which is how later code here finds "appId",
    // "appStoreUrl" or "deepLinkUrlScheme" if the configuration holds them. A key added to the map
    // after this loop is not bound by it.
    for (const auto& [key, value] : valueMap().members()) injector()->mapValue(key.str(), value);
    classMap().applyTo(*injector());
    applySignalCommandMap();
    injector()->mapSingleton<ITestFlightService, TestFlightService>();
    // The factory copies the clock's pointer and not the context, so it stays usable without the
    // context, but the clock must outlive it.
    const IClock* clock = runtime().clock;
    injector()->mapSingletonFactory<FPSTracker>([clock](Injector&) { return std::make_shared<FPSTracker>(*clock); });
}

// The bindings are pairs of class names, while mapSignalClass needs types at compile time, so a
// pair has to be matched by hand here. A new pair in the table needs its own branch; without one
// it is reported as a start-up error and skipped, and the loop goes on.
void MobileSceneGameContext::applySignalCommandMap() {
    for (const ClassBindings::Binding& binding : signalCommandBindings().bindings()) {
        if (binding.from == "ActivityIndicatorSignal" && binding.to == "NativeActivityIndicatorCommand") {
            signalCommandMap().mapSignalClass<ActivityIndicatorSignal, NativeActivityIndicatorCommand>();
            continue;
        }
        ErrorReporting::current().reportClientError(
            "StartupError", "No command class " + binding.to + " to bind to the signal " + binding.from, std::nullopt,
            std::nullopt, Value::null());
    }
}

// Binds the signals by name before the steps that may look them up; onVersionUpdate() fetches
// "ShowSpinnerSignal" this way.
void MobileSceneGameContext::mobileStartup2() {
    for (const char* name : {"ShowLoadingViewSignal", "HideLoadingViewSignal", "ShowSpinnerSignal", "HideSpinnerSignal"}) {
        bindNamedSignal<BaseSignal>(name);
    }
}

void MobileSceneGameContext::mobileStartup3() {
    auto& commands = signalCommandMap();
    commands.mapSignalClass<BaseSignal, HandleMobileGameInteractiveCommand>("GameInteractiveSignal");
    // The declared types are the contract with checkNetworkInit(), which sends the last status as
    // a number and then the retry function. Change both places together.
    auto networkError = std::make_shared<BaseSignal>("DisplayNativeNetworkErrorPopupSignal", ValueType::int32(),
                                                     signal_types::function());
    // The same object is put in the injector and tied to the command, so a sender that looks the
    // signal up by name reaches that command.
    injector()->mapInstance<BaseSignal>(networkError, "DisplayNativeNetworkErrorPopupSignal");
    commands.mapSignal<DisplayNativeNetworkErrorPopupCommand>(*networkError);
    // Carries one NativePopupContent, the record that showUpdateAlert() fills and sends.
    auto popup = std::make_shared<BaseSignal>("DisplayNativePopupCommandSignal", signal_types::record("NativePopupContent"));
    injector()->mapInstance<BaseSignal>(popup, "DisplayNativePopupCommandSignal");
    commands.mapSignal<DisplayNativePopupCommand>(*popup);
    commands.mapSignalClass<BaseSignal, DisplayFacebookAppPermissionErrorPopup>("FacebookAppPermissionErrorSignal");
}

void MobileSceneGameContext::mobileStartup4() {
    auto version = std::make_shared<BaseSignal>("MobileVersionSignal", ValueType::object());
    injector()->mapInstance<BaseSignal>(version, "MobileVersionSignal");
    // Without an application object there are no background or foreground events to follow, and
    // the step ends after binding the version signal.
    if (Application* app = runtime().application) {
        auto context = shared_from_this();
        activated_ = app->addEventListener(Event::ACTIVATE, [call = weakCall(context, &MobileSceneGameContext::onAppActivated)](Event&) { call(); });
        deactivated_ = app->addEventListener(Event::DEACTIVATE, [call = weakCall(context, &MobileSceneGameContext::onAppDeactivated)](Event&) { call(); });
    }
}

void MobileSceneGameContext::mobileStartup5() {
    Application* app = runtime().application;
    if (!app) return;
    std::weak_ptr<SceneGameContext> weak = weak_from_this();
    // The shell's invocation carries the opened address only.
    invoked_ = app->addEventListener(Event::INVOKE, [weak](Event& e) {
        auto self = std::static_pointer_cast<MobileSceneGameContext>(weak.lock());
        // An event whose data is not text gives no address and is dropped before onInvoke().
        const auto address = e.data().asString();
        if (self && address) self->onInvoke(OPEN_URL, {std::string(*address)});
    });
}

// Does not call the base init() itself: that waits in continueInit() until the probe succeeds.
// Without a monitor the error is reported and the session flow is not started from here.
void MobileSceneGameContext::init() {
    // Kept because the background and foreground handlers compare it on each move, to decide
    // whether to mute the sound.
    clientPlatform_ = textOf(injector()->value("platform"));
    runBinders(INIT);
    monitor_ = injector()->get<INetworkMonitor>();
    if (!monitor_) {
        ErrorReporting::current().reportClientError("SessionFlowError", "No network monitor to check the server with",
                                                  std::nullopt, std::nullopt, Value::null());
        return;
    }
    if (auto tracker = injector()->get<FPSTracker>()) {
        // Above the six layers.
        if (auto root = rootView()) root->addChild(tracker);
    }
    monitor_->start();
    // Made now, so that the network's SDK starts while the check runs.
    injector()->get<IFacebookService>();
    checkNetwork();
}

// Goes on at once when the monitor already has a result and otherwise waits for the next one.
// retryNetwork() comes through here again after restarting the monitor.
void MobileSceneGameContext::checkNetwork() {
    if (monitor_->hasResult()) {
        checkNetworkInit();
        return;
    }
    std::weak_ptr<SceneGameContext> weak = weak_from_this();
    // Drops an earlier wait first, so that a retry made while one is pending does not leave two
    // listeners for the same result.
    waitForResult_.disconnect();
    waitForResult_ = monitor_->onResult().addOnce([weak] {
        if (auto self = std::static_pointer_cast<MobileSceneGameContext>(weak.lock())) self->checkNetworkInit();
    });
}

// Either starts the session flow or shows the network error with a way back: the popup's function
// calls retryNetwork(), which probes and checks again, so the cycle can repeat until the network
// answers.
void MobileSceneGameContext::checkNetworkInit() {
    if (monitor_->networkAvailable()) {
        continueInit();
        return;
    }
    auto signal = injector()->get<BaseSignal>("DisplayNativeNetworkErrorPopupSignal");
    if (!signal) return;
    // The retry function travels with the popup and may be kept there, so it holds the context
    // weakly.
    std::weak_ptr<SceneGameContext> weak = weak_from_this();
    auto retry = std::make_shared<FunctionValue>([weak](std::span<const Value>) {
        if (auto self = std::static_pointer_cast<MobileSceneGameContext>(weak.lock())) self->retryNetwork();
        return Value();
    });
    signal->dispatchAsync(ValueList{Value(monitor_->lastStatus()), Value(std::shared_ptr<HostObject>(retry))});
}

void MobileSceneGameContext::retryNetwork() {
    monitor_->start();
    checkNetwork();
}

void MobileSceneGameContext::continueInit() {
    // The session flow starts once per run, whatever probes a later retry makes.
    if (sessionStarted_) return;
    // Set before the binders and the base init() run, so a call that comes back here during them
    // returns at once.
    sessionStarted_ = true;
    runBinders(CONTINUE_INIT);
    SlotsSceneGameContext::init();
    PreloaderProgressTracker::instance().incrementProgress();
}


// The time is taken before the check for an initialised game, so the length of the absence is
// known on return even when the game was still loading.
void MobileSceneGameContext::onAppDeactivated() {
    if (runtime().idleMode) runtime().idleMode->setIdleMode(IdleMode::Normal);
    timeDeactivated_ = static_cast<double>(runtime().clock->wallClockMs());
    if (!gameHasInitialized()) return;
    // On Android the sound is muted by hand, and the old volume is kept for onAppActivated() to
    // restore.
    if (clientPlatform_ == ClientPlatform::ANDROID) {
        if (auto sounds = injector()->get<ISoundManager>()) {
            savedMasterVolume_ = sounds->masterVolume();
            sounds->setMasterVolume(0);
        }
    }
    if (auto stats = injector()->get<IStatsController>()) stats->event(Counter("Client", "backgrounded"));
    if (auto signal = injector()->get<BaseSignal>("AppBackgroundedSignal")) signal->dispatch();
}

void MobileSceneGameContext::onAppActivated() {
    const double now = static_cast<double>(runtime().clock->wallClockMs());
    // timeDeactivated_ starts at -1, so an activation with no earlier deactivation counts as an
    // absence of 0 and triggers neither a refresh nor a catch-up.
    const double absence = timeDeactivated_ > 0 ? now - timeDeactivated_ : 0;
    if (gameHasInitialized()) {
        // NaN means that no volume was saved yet, as on an activation before the first muting;
        // restoring it would set a meaningless volume. A saved 0 is a real value and is restored.
        if (clientPlatform_ == ClientPlatform::ANDROID && !std::isnan(savedMasterVolume_)) {
            if (auto sounds = injector()->get<ISoundManager>()) sounds->setMasterVolume(savedMasterVolume_);
        }
        if (auto stats = injector()->get<IStatsController>()) stats->event(Counter("Client", "foregrounded"));
        // A live session step is left to finish, and no second one is placed beside it. The longer
        // limit has to be tested first, since a long absence passes both: 3 seconds does nothing,
        // 5 minutes (300,000 ms) places "TryRefresh", and 9 hours (32,400,000 ms) is past the
        // 8-hour limit and places "GameRestart".
        if (!SingleInstanceProcess::anyLive()) {
            if (absence >= RESTART_THRESHOLD_MS) {
                placeStep("GameRestart");
            } else if (absence >= BACKGROUND_THRESHOLD_MS) {
                placeStep("TryRefresh");
            }
        }
        auto session = injector()->get<IPlayerSession>();
        if (session && session->isLoggedIn()) {
            std::weak_ptr<SceneGameContext> weak = weak_from_this();
            auto self = [weak] { return std::static_pointer_cast<MobileSceneGameContext>(weak.lock()); };
            // These services stay null until their start-up hooks have run, hence the checks.
            // Their data arrives through callbacks that may outlast the context, so they lock the
            // weak pointer first.
            if (deepLinks_) {
                deepLinks_->getDeepLinkData([self](const std::shared_ptr<DeepLinkData>& data) {
                    if (auto context = self()) context->onGetDeepLinkData(data);
                });
            }
            if (push_) {
                push_->getPushData([self](const std::shared_ptr<PushNotificationData>& data) {
                    if (auto context = self()) context->onGetPushData(data);
                });
            }
            if (searchAdAttribution_) searchAdAttribution_->storeAttributionDetails(nullptr);
        }
        if (auto signal = injector()->get<BaseSignal>("AppForegroundedSignal")) signal->dispatchAsync();
    }
    if (runtime().idleMode) runtime().idleMode->setIdleMode(IdleMode::KeepAwake);
    // The absence is in milliseconds and catchUp() is given seconds: 12,500 ms becomes 12.5. This
    // runs even when the game is not initialised yet.
    if (absence > 0) TweenClock::global().catchUp(absence / 1000.0);
}

void MobileSceneGameContext::onGetDeepLinkData(const std::shared_ptr<DeepLinkData>& data) {
    if (data) onLinkData(data->ticketId, data->hasBeenRewarded);
}

void MobileSceneGameContext::onGetPushData(const std::shared_ptr<PushNotificationData>& data) {
    if (data) onLinkData(data->ticketId, data->hasBeenRewarded);
}

// Shared by deep links and push notifications. The flag is a reference into the caller's record
// and is set before the claim, so the same record delivered again on a later activation does not
// claim its ticket twice.
void MobileSceneGameContext::onLinkData(const std::optional<std::string>& ticketId, bool& hasBeenRewarded) {
    if (hasBeenRewarded || !ticketId || ticketId->empty()) return;
    hasBeenRewarded = true;
    claimRewardTicket(*ticketId);
}

void MobileSceneGameContext::claimRewardTicket(const std::string& ticketId) {
    if (auto session = injector()->get<IPlayerSession>()) session->claimRewardTicket(ticketId);
}

// Works in two stages: it first finds the parameters that count, which may sit in a link nested
// inside the address, and then acts on them. Nothing is bound or claimed until the nested link has
// been read without error.
void MobileSceneGameContext::onInvoke(const std::string& reason, const std::vector<std::string>& arguments) {
    if (reason != OPEN_URL || arguments.empty()) return;
    const std::string& address = arguments[0];
    // Only the network's own link form is read: an address that merely mentions it anywhere
    // could otherwise claim tickets for whoever is logged in.
    if (!AppLinkQuery::isSocialAppLink(address, textOf(injector()->value("appId")))) return;
    AppLinkQuery::Parameters parameters = AppLinkQuery::parameters(address);
    try {
        if (auto target = parameters.find("target_url"); target != parameters.end()) {
            // The nested address is percent-encoded, so it is decoded before its own query is
            // read: "game%3FticketId%3D7" becomes "game?ticketId=7". The assignment replaces the
            // map that the iterator points into, so target must not be used after it.
            parameters = AppLinkQuery::parameters(AppLinkQuery::percentDecode(target->second));
        } else if (auto data = parameters.find("al_applink_data"); data != parameters.end()) {
            // The second form holds encoded JSON with the address in its "target_url" member.
            // Broken JSON, a value that is not an object and a missing or non-text member all end
            // as an error. With neither form present, the outer address's own parameters are used.
            const json::ParseResult parsed = json::parse(AppLinkQuery::percentDecode(data->second));
            if (!parsed.ok()) throw Error("The link's al_applink_data is not JSON: " + parsed.error->message, 0, "SyntaxError");
            const auto object = parsed.value.asObject();
            const auto targetUrl = object ? object->get("target_url").asString() : std::nullopt;
            if (!targetUrl) throw Error("The link's al_applink_data has no target_url", 0, "TypeError");
            parameters = AppLinkQuery::parameters(std::string(*targetUrl));
        }
    } catch (...) {
        // A malformed link is reported and dropped here, so the exception does not travel on into
        // the event dispatch that delivered it.
        UncaughtErrors::report(std::current_exception());
        return;
    }
    if (auto source = parameters.find("kxSrc"); source != parameters.end() && !source->second.empty()) {
        injector()->mapValue("kxSrc", Value(source->second));
    }
    if (auto ticket = parameters.find("ticketId"); ticket != parameters.end() && !ticket->second.empty()) {
        // Claiming needs a logged-in player. Before login the ticket is kept as a named value, and
        // a later link's ticket is mapped under the same name.
        auto session = injector()->get<IPlayerSession>();
        if (session && session->isLoggedIn()) {
            claimRewardTicket(ticket->second);
        } else {
            injector()->mapValue("ticketId", Value(ticket->second));
        }
    }
}

// Makes a session step by class name and puts it on the "hidden" layer. The name must be known to
// the display factories; an unknown name, missing factories and a missing layer manager all lead
// to the same report, and nothing is placed.
void MobileSceneGameContext::placeStep(const char* className) {
    auto layers = injector()->get<ViewLayerManager>();
    auto factories = injector()->get<DisplayFactories>();
    auto step = factories ? factories->make(className, *injector()) : nullptr;
    if (!step || !layers) {
        ErrorReporting::current().reportClientError("SessionFlowError", std::string("No class ") + className + " to place",
                                                  std::nullopt, std::nullopt, Value::null());
        return;
    }
    layers->layerAddChild("hidden", step);
}

void MobileSceneGameContext::onNetworkError() {
    if (!SingleInstanceProcess::anyLive()) placeStep("GameRestart");
}


void MobileSceneGameContext::onVersionUpdate() {
    // The spinner is requested here and not in showUpdateAlert(), because onGetUpdate() shows the
    // alert again and would otherwise ask for another spinner each time.
    if (auto spinner = injector()->get<BaseSignal>("ShowSpinnerSignal")) spinner->dispatch();
    showUpdateAlert();
}

// Builds a new content record on each showing. Its single button calls onGetUpdate(), which ends
// by calling this method again, and that loop is what keeps the alert in place.
void MobileSceneGameContext::showUpdateAlert() {
    auto popup = injector()->get<BaseSignal>("DisplayNativePopupCommandSignal");
    if (!popup) return;
    auto content = std::make_shared<NativePopupContent>();
    content->title = UPDATE_TITLE;
    content->message = UPDATE_MESSAGE;
    content->button1Text = UPDATE_BUTTON;
    content->button1Callback = FunctionValue::ofAction(weakCall(shared_from_this(), &MobileSceneGameContext::onGetUpdate));
    popup->dispatch(ValueList{Value(std::shared_ptr<HostObject>(content))});
}

void MobileSceneGameContext::onGetUpdate() {
    // Without a store address or a browser the opening is skipped, but the alert still comes back.
    const std::string store = textOf(injector()->value("appStoreUrl"));
    if (runtime().browser && !store.empty()) {
        const SystemBrowser::Result opened = runtime().browser->open(store);
        if (!opened.ok) DebugTrace::write("Get Update: the store page was not opened: " + opened.error);
    }
    // The alert never goes away while the application runs.
    showUpdateAlert();
}

void MobileSceneGameContext::initExtensionCore() {
    DebugTrace::write("initExtensionCore: no native extensions on this platform");
}

void MobileSceneGameContext::initFirebaseSdk() {
    const std::string scheme = textOf(injector()->value("deepLinkUrlScheme"));
    // The mapping is checked before the lookup because this service is optional: a device without
    // it logs a line and start-up goes on.
    auto firebase = injector()->hasMapping<IFirebase>() ? injector()->get<IFirebase>() : nullptr;
    if (!firebase) {
        DebugTrace::write("initFirebaseSdk: no dynamic links on this device");
        return;
    }
    // A failing native service costs the dynamic links, never the start-up.
    try {
        // The scheme is handed over before initialiseFirebase(), so that it is already set when
        // the service starts.
        firebase->setDynamicLinkUrlScheme(scheme);
        if (firebase->firebaseIsSupported()) DebugTrace::write("initFirebaseSdk: " + firebase->initialiseFirebase());
    } catch (const std::exception& e) {
        DebugTrace::write(std::string("initFirebaseSdk failed: ") + e.what());
    } catch (...) {
        DebugTrace::write("initFirebaseSdk failed");
    }
}

void MobileSceneGameContext::injectDeepLinkService() {
    // The null service fills the gap only when no binder has mapped a real one, so device bindings
    // must be made before this hook runs. The mapping has to come before the lookup below.
    if (!injector()->hasMapping<IDeepLinkService>()) injector()->mapSingleton<IDeepLinkService, NullDeepLinkService>();
    deepLinks_ = injector()->get<IDeepLinkService>();
    if (deepLinks_) deepLinks_->init();
}

void MobileSceneGameContext::initPushNotificationSdk() {
    if (!injector()->hasMapping<IPushNotificationService>()) {
        injector()->mapSingleton<IPushNotificationService, NullPushNotificationService>();
    }
    // Kept for onAppActivated(), which asks it for push data each time a logged-in player returns.
    push_ = injector()->get<IPushNotificationService>();
    if (push_) push_->init();
}

void MobileSceneGameContext::initiAdAttribution() {
    if (!injector()->hasMapping<IiAdAttributionService>()) {
        injector()->mapSingleton<IiAdAttributionService, NulliAdAttributionService>();
    }
    // No init() call is made here; the service is next used in onAppActivated(), to store the
    // attribution details.
    searchAdAttribution_ = injector()->get<IiAdAttributionService>();
}

void MobileSceneGameContext::initAdjustService() {
    // The base hook goes first, so bindings it makes are in place before the lookup;
    // initAdService() keeps the same order.
    SlotsSceneGameContext::initAdjustService();
    attribution_ = injector()->get<IAdjustService>();
    if (attribution_) attribution_->init();
}

void MobileSceneGameContext::initAdService() {
    SlotsSceneGameContext::initAdService();
    ads_ = injector()->get<IAdService>();
}

}  // namespace lumi
