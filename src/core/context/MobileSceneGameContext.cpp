#include "core/context/MobileSceneGameContext.h"

#include "core/app/TzMobileApp.h"
#include "core/command/DisplayNativeNetworkErrorPopupCommand.h"
#include "core/command/HandleMobileGameInteractiveCommand.h"
#include "core/error/ErrorManager.h"
#include "core/error/ErrorReporting.h"
#include "core/process/Call.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/ProcessManager.h"
#include "core/service/IFacebookService.h"
#include "core/service/INetworkMonitor.h"
#include "core/service/MobileFacebookService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/SignalTypes.h"
#include "core/util/PreloaderProgressTracker.h"
#include "platform/device/AlertService.h"
#include "platform/device/IdleMode.h"
#include "platform/time/IClock.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

std::string textOf(const Value& v) { return v.isNullish() ? std::string() : Coercion::toText(v); }

template <typename T>
std::shared_ptr<T> unowned(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

}  // namespace

void MobileSceneGameContext::startup() {
    if (started()) return;
    if (runtime().idleMode) runtime().idleMode->setIdleMode(IdleMode::KeepAwake);
    SlotsSceneGameContext::startup();
}

void MobileSceneGameContext::addStartupCalls(const std::shared_ptr<Call>& root) {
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
    SlotsSceneGameContext::addStartupCalls(root);
}

void MobileSceneGameContext::applyAssetUrlRule(Object& valueMap) {
    const Value configured = valueMap.get("assetsUrl");
    valueMap.set("origAssetsUrl", configured);
    const std::string env = textOf(valueMap.get("env"));
    const std::string version = textOf(valueMap.get("version"));
    if (env == "VADER" || env == "INDIAN" || env == "LOCAL" || version.empty()) return;
    valueMap.set("assetsUrl", Value(textOf(configured) + version + "/"));
}

void MobileSceneGameContext::mobileStartup0() {
    // The casino application's own wiring comes before every other binding.
    runBinders(CASINO_WIRING);
    if (runtime().alerts) injector()->mapInstance(unowned(runtime().alerts));
    applyAssetUrlRule(editableValueMap());
    setServerConnection();
    if (!serverAddress_.empty()) ErrorManager::current().setReportURL(serverAddress_ + "common/reportError");
    buildLaunchParameters();
    injector()->mapValue("launchParameters", Value(launchParameters()));
    injector()->mapValue("appendSessionId", Value(false));
}

void MobileSceneGameContext::setServerConnection() { serverAddress_ = textOf(valueMap().get("serverUrl")); }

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
    for (const auto& [key, value] : valueMap().members()) injector()->mapValue(key.str(), value);
    classMap().applyTo(*injector());
    injector()->mapSingleton<IFacebookService, MobileFacebookService>();
}

void MobileSceneGameContext::mobileStartup2() {
    for (const char* name : {"ShowLoadingViewSignal", "HideLoadingViewSignal", "ShowSpinnerSignal", "HideSpinnerSignal"}) {
        bindNamedSignal<BaseSignal>(name);
    }
}

void MobileSceneGameContext::mobileStartup3() {
    auto& commands = signalCommandMap();
    commands.mapSignalClass<BaseSignal, HandleMobileGameInteractiveCommand>("GameInteractiveSignal");
    auto networkError = std::make_shared<BaseSignal>("DisplayNativeNetworkErrorPopupSignal", ValueType::int32(),
                                                     signal_types::function());
    injector()->mapInstance<BaseSignal>(networkError, "DisplayNativeNetworkErrorPopupSignal");
    commands.mapSignal<DisplayNativeNetworkErrorPopupCommand>(*networkError);
}

void MobileSceneGameContext::mobileStartup4() {
    auto version = std::make_shared<BaseSignal>("MobileVersionSignal", ValueType::object());
    injector()->mapInstance<BaseSignal>(version, "MobileVersionSignal");
}

void MobileSceneGameContext::init() {
    clientPlatform_ = textOf(injector()->value("platform"));
    runBinders(INIT);
    monitor_ = injector()->get<INetworkMonitor>();
    if (!monitor_) {
        ErrorReporting::current().reportClientError("SessionFlowError", "No network monitor to check the server with",
                                                  std::nullopt, std::nullopt, Value::null());
        return;
    }
    monitor_->start();
    // Made now, so that the network's SDK starts while the check runs.
    injector()->get<IFacebookService>();
    checkNetwork();
}

void MobileSceneGameContext::checkNetwork() {
    if (monitor_->hasResult()) {
        checkNetworkInit();
        return;
    }
    std::weak_ptr<SceneGameContext> weak = weak_from_this();
    waitForResult_.disconnect();
    waitForResult_ = monitor_->onResult().addOnce([weak] {
        if (auto self = std::static_pointer_cast<MobileSceneGameContext>(weak.lock())) self->checkNetworkInit();
    });
}

void MobileSceneGameContext::checkNetworkInit() {
    if (monitor_->networkAvailable()) {
        continueInit();
        return;
    }
    auto signal = injector()->get<BaseSignal>("DisplayNativeNetworkErrorPopupSignal");
    if (!signal) return;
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
    sessionStarted_ = true;
    runBinders(CONTINUE_INIT);
    SlotsSceneGameContext::init();
    PreloaderProgressTracker::instance().incrementProgress();
}

}  // namespace lumi
