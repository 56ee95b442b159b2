#include "app/LumivaneApp.h"

#include <cstdio>

#include <SDL.h>

#include <cstdlib>

#include "core/app/MainGameView.h"
#include "core/app/VTGSlotsMobileAndroid.h"
#include "core/context/MobileSceneGameContext.h"
#include "core/error/ErrorManager.h"
#include "core/signals/BaseSignal.h"
#include "controls/context/ControlsStartupBindings.h"
#include "extras/context/ExtrasStartupBindings.h"
#include "lobby/context/LobbyStartupBindings.h"
#include "store/context/StoreStartupBindings.h"
#include "tables/context/TablesStartupBindings.h"
#include "social/context/SocialStartupBindings.h"
#include "platform/device/IdleMode.h"
#include "platform/device_sdl/SdlIdleMode.h"
#include "resources/context/ResourcesStartupBindings.h"
#include "screen/context/ScreenStartupBindings.h"
#include "slots/context/SlotsStartupBindings.h"
#include "slotscreen/context/SlotScreenStartupBindings.h"
#include "core/util/DeviceProfile.h"
#include "platform/device/AlertService.h"
#include "platform/device/ScriptedAlertPresenter.h"
#include "platform/device_sdl/SdlAlertPresenter.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/files/StandardFolders.h"
#include "platform/http/HttpClient.h"
#include "platform/native/NativeServices.h"
#include "platform/native/ads/IRewardedVideoAds.h"
#include "platform/native/billing/IStoreBilling.h"
#include "platform/native/attribution/IInstallAttribution.h"
#include "platform/native/facebook/IFacebookSdk.h"
#include "platform/native/firebase/IFirebase.h"
#include "platform/native/push/IPushNotifications.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "platform/time/WallClockTimers.h"
#include "platform/tween/TweenClock.h"
#include "server/context/NetworkFrameStep.h"
#include "server/context/ServerStartupBindings.h"
#include "server/serialization/Serialization.h"

namespace lumi {

namespace {

// Offscreen alerts: each one opened is written to the standard output, and pressed at once on
// its first button when the launch asked for that.
class HeadlessAlertPresenter : public IAlertPresenter {
public:
    explicit HeadlessAlertPresenter(bool answer) : scripted_(answer ? std::optional<std::size_t>(0) : std::nullopt) {}
    void open(const NativeAlert& alert) override {
        std::printf("lumivane: alert \"%s\": %s\n", alert.title.c_str(), alert.message.c_str());
        std::fflush(stdout);
        scripted_.open(alert);
    }
    std::optional<std::size_t> answer() override { return scripted_.answer(); }

private:
    ScriptedAlertPresenter scripted_;
};

ApplicationConfig gameConfig() {
    ApplicationConfig config;
    // The device profile sets the stage's size and the viewport.
    config.autoLetterbox = false;
    return config;
}

}  // namespace

LumivaneApp::LumivaneApp(std::unique_ptr<SdlRenderer> renderer, std::unique_ptr<InputSource> input,
                         const std::filesystem::path& content, Options options)
    : config_(gameConfig()),
      renderer_(renderer.get()),
      clock_(options.clock ? options.clock : &systemClock_),
      applicationFolder_(content),
      storageFolder_(StandardFolders::storage(APPLICATION_ID)) {
    const ScreenResolution screen{renderer_->windowWidth(), renderer_->windowHeight(), 96};
    // Native alerts: the system's message box over the window; offscreen nobody can answer,
    // so an alert stays open unless the launch asked to answer them.
    if (SDL_Window* window = renderer_->windowId() ? SDL_GetWindowFromID(renderer_->windowId()) : nullptr) {
        alertPresenter_ = std::make_unique<SdlAlertPresenter>(*window);
        idleMode_ = std::make_unique<SdlIdleMode>();
    } else {
        alertPresenter_ = std::make_unique<HeadlessAlertPresenter>(options.answerAlerts);
        idleMode_ = std::make_unique<RecordedIdleMode>();
    }
    alerts_ = std::make_unique<AlertService>(*alertPresenter_);
    // Sound: the device in a window, unless the launch mutes it; nothing offscreen.
    GameAudio::Settings audio;
    audio.windowed = renderer_->windowId() != 0;
    audio.mute = options.mute;
    audio.openDevice = std::move(options.openSoundDevice);
    audio_ = std::make_unique<GameAudio>(std::move(audio));
    app_ = std::make_unique<Application>(config_, std::move(renderer), std::move(input));
    Application& app = *app_;

    timers_ = std::make_shared<WallClockTimers>(*clock_);
    app.addFrameStep(FramePhase::Timers, "timers", [timers = timers_](double) { timers->poll(); });
    // The one HTTP client of the game-server services, polled in the frame's network phase.
    http_ = std::make_shared<HttpClient>(std::make_unique<CurlHttpTransport>());
    addNetworkFrameStep(app, http_);
    app.addFrameStep(FramePhase::Tweens, "tweens", [](double s) { TweenClock::global().advance(s); });
    audio_->attach(app);
    app.addFrameStep(FramePhase::Input, "alerts", [alerts = alerts_.get()](double) { alerts->poll(); });

    // The native services, answering through their pump in the network phase.
    NativeServices::Environment nativeEnvironment;
    nativeEnvironment.shell = &app;
    nativeEnvironment.billingFolder = StandardFolders::storage(APPLICATION_ID) / "billing";
    nativeEnvironment.showAlert = [alerts = alerts_.get()](NativeAlert alert) { alerts->show(std::move(alert)); };
    nativeEnvironment.wallClockMs = [clock = clock_] { return clock->wallClockMs(); };
    native_ = std::make_shared<NativeServices>(options.native, std::move(nativeEnvironment));
    native_->attach(app);
    if (!options.openUrl.empty()) {
        auto opened = std::make_shared<Connection>();
        *opened = app.addFrameStep(FramePhase::Input, "open", [&app, opened, url = options.openUrl](double) {
            opened->disconnect();
            app.invoke(url);
        });
    }

    NativeRuntime runtime;
    runtime.application = &app;
    runtime.applicationFolder = &applicationFolder_;
    runtime.systemRoot = &systemRoot_;
    runtime.timers = timers_.get();
    runtime.clock = clock_;
    runtime.orientation = &orientation_;
    // The application folder's own fonts, then the Debian font packages'.
    auto fontFolders = DeviceFonts::systemFolders();
    fontFolders.insert(fontFolders.begin(), content / "fonts");
    runtime.fonts = std::make_shared<DeviceFonts>(fontFolders);
    runtime.device = DeviceInfo::fromSystem([](const char* name) { return std::getenv(name); }, screen, LUMI_VERSION);
    runtime.descriptor = {APPLICATION_ID, LUMI_VERSION, LUMI_VERSION, "", APPLICATION_ID};
    runtime.native = native_;
    // The kit's phone test, from the window's size in pixels and the screen's dots per inch.
    runtime.screenIsPhone = ui::Theme::isPhone(screen, options.screen);

    // The composition root, made by the root view once it is on the stage: the device's, with
    // the bindings of each subsystem added to its steps before they run.
    const int64_t startMs = clock_->monotonicMs();
    ContextRuntime contextRuntime;
    contextRuntime.mainClock = app.clockPointer();
    contextRuntime.clock = clock_;
    contextRuntime.applicationStartMs = startMs;
    contextRuntime.graphics = app.graphics();
    contextRuntime.manufacturer = runtime.device.manufacturer;
    contextRuntime.capabilities = runtime.device.capabilityText();
    contextRuntime.application = &app;
    contextRuntime.timers = timers_;
    contextRuntime.http = http_;
    contextRuntime.mixer = audio_->mixer();
    contextRuntime.descriptor = runtime.descriptor;
    contextRuntime.idleMode = idleMode_.get();
    contextRuntime.alerts = alerts_.get();
    contextRuntime.browser = browser_.get();
    contextRuntime.fonts = runtime.fonts;
    contextRuntime.applicationFolder = &applicationFolder_;
    contextRuntime.storageFolder = &storageFolder_;
    contextRuntime.encryptedStorePath = StandardFolders::storage(APPLICATION_ID);
    contextRuntime.secretsPath = StandardFolders::secrets(APPLICATION_ID);
    MainGameView::sceneContextClass().create = [this, contextRuntime, serverUrl = options.serverUrl](
                                                   const std::shared_ptr<MainGameView>& view) -> std::shared_ptr<void> {
        // Written after the configuration, so they win over its keys.
        if (!serverUrl.empty()) {
            MainGameView::valueMap().set("serverUrl", serverUrl);
            MainGameView::valueMap().set("assetsUrl", serverUrl + "assets/");
        }
        auto context = SceneGameContext::create<MobileSceneGameContext>(
            view, contextRuntime, false, MainGameView::valueMap(), MainGameView::classMap(),
            MainGameView::signalCommandMap());
        addServerStartupBindings(*context);
        addResourcesStartupBindings(*context);
        addScreenStartupBindings(*context);
        addSlotsStartupBindings(*context);
        addControlsStartupBindings(*context);
        addSlotScreenStartupBindings(*context);
        addSocialStartupBindings(*context);
        addLobbyStartupBindings(*context);
        addExtrasStartupBindings(*context);
        addStoreStartupBindings(*context);
        addTablesStartupBindings(*context);
        // The social-network, ad, attribution, push and deep-link services the device step binds
        // work through the run's SDKs.
        context->addStepBinder("mobileStartup1", [native = std::weak_ptr<NativeServices>(native_)](SceneGameContext& c) {
            auto services = native.lock();
            if (services && services->facebook()) c.injector()->mapInstance<IFacebookSdk>(services->facebook());
            if (services && services->ads()) c.injector()->mapInstance<IRewardedVideoAds>(services->ads());
            if (services && services->billing()) c.injector()->mapInstance<IStoreBilling>(services->billing());
            if (services && services->attribution()) {
                c.injector()->mapInstance<IInstallAttribution>(services->attribution());
            }
            if (services && services->push()) c.injector()->mapInstance<IPushNotifications>(services->push());
            if (services && services->firebase()) c.injector()->mapInstance<IFirebase>(services->firebase());
        });
        context->addStepBinder("mobileStartup3", [this](SceneGameContext& c) {
            if (auto signal = c.injector()->get<BaseSignal>("GameInteractiveSignal")) {
                signal->add([this](const ValueList&) { ++interactions_; });
            }
        });
        context->startup();
        return context;
    };

    // Applying the device profile empties the object mapper's caches; the mapper lives above
    // the core library, so it is handed in here, before the root applies the profile.
    DeviceProfile::setCacheClearer(&Serialization::clearAllCaches);
    root_ = VTGSlotsMobileAndroid::create(std::move(runtime));
}

void LumivaneApp::stayInBackground(int64_t ms) {
    Application& app = *app_;
    app.deactivate();
    if (clock_ == &systemClock_) systemClock_.skipWallClock(ms);
    auto back = std::make_shared<Connection>();
    *back = app.addFrameStep(FramePhase::Input, "come back", [&app, back](double) {
        back->disconnect();
        app.activate();
    });
}

LumivaneApp::~LumivaneApp() {
    root_.reset();
    // Whoever still holds a native service gets reports, not answers, from now on.
    native_->dispose();
    // The factory refers to this game's shell and clock.
    MainGameView::sceneContextClass().create = nullptr;
    DeviceProfile::setCacheClearer(nullptr);
    // The error reports outlive this game: they count no more into its statistics, whose
    // clock goes with it.
    ErrorManager::current().setStats({});
}

}  // namespace lumi
