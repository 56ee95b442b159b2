/*
 * Boots the application in stages and ties the process-wide hooks to one root object. boot()
 * prepares the runtime, lets the entry object configure itself, and then init() leads to
 * gameStartup(), which shows the splash and sets up the display list with rendering stopped. The
 * rest is driven by events: the first created graphics context makes the root view and starts
 * rendering, and activation and deactivation resume and stop it. Many hooks capture the root, so
 * the destructor takes them back before its members go.
 */
#include "core/app/TzMobileApp.h"

#include <algorithm>
#include <cctype>

#include "core/app/AppConfig.h"
#include "core/app/ApplicationDisplay.h"
#include "core/app/MainGameView.h"
#include "core/app/RotationFix.h"
#include "core/app/Splash.h"
#include "core/app/UncaughtErrorDescription.h"
#include "core/processes/HandleContextLost.h"
#include "core/util/AndroidUtil.h"
#include "platform/trace/DebugTrace.h"
#include "core/util/DeviceProfile.h"
#include "core/schedule/ElapsedTimer.h"
#include "core/error/ErrorReporting.h"
#include "core/util/GraphicsUtil.h"
#include "core/util/LayoutUtil.h"
#include "core/util/LocUtil.h"
#include "core/util/PreloaderProgressTracker.h"
#include "platform/app/Application.h"
#include "platform/device/StageOrientation.h"
#include "platform/display/ResizeEvent.h"
#include "platform/display/Stage.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/files/IReadableFolder.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextInput.h"

namespace lumi {
namespace {

struct RootState {
    TzMobileApp* instance = nullptr;
    std::string locale;
    std::string localize = "false";
    std::string deviceString;
    bool embedFonts = true;
};

// Built on first use, so the static getters work before there is a root. The texts outlive the
// root too: its destructor clears only the instance pointer.
RootState& state() {
    static RootState s;
    return s;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

TzMobileApp* TzMobileApp::instance() { return state().instance; }
const std::string& TzMobileApp::locale() { return state().locale; }
const std::string& TzMobileApp::localize() { return state().localize; }
const std::string& TzMobileApp::deviceString() { return state().deviceString; }
bool TzMobileApp::embedFonts() { return state().embedFonts; }

bool TzMobileApp::allowsOrientation(std::string_view orientation) {
    return orientation != StageOrientation::DEFAULT && orientation != StageOrientation::UPSIDE_DOWN;
}

TzMobileApp::TzMobileApp(NativeRuntime runtime) : runtime_(std::move(runtime)) {
    // These two are dereferenced without a check during the boot, so a runtime lacking either is
    // refused here, before a hook is installed.
    if (!runtime_.application || !runtime_.clock) {
        throw Error("The native root needs the application shell and a clock.", 0, "ArgumentError");
    }
}

TzMobileApp::~TzMobileApp() {
    // Only the root that is still the registered one clears the shared hooks. If a newer root has
    // booted since, the hooks are its own and must stay.
    if (state().instance == this) {
        state().instance = nullptr;
        UncaughtErrors::setHook(nullptr);
        PreloaderProgressTracker::instance().setKillPreloaderFunction(nullptr);
        PreloaderProgressTracker::instance().setPreloaderProgressFunction(nullptr);
        HandleContextLost::createSplash() = nullptr;
        HandleContextLost::killSplash() = nullptr;
        HandleContextLost::timers() = nullptr;
        DeviceProfile::setDisplay({});
        ui::TextInput::defaultTextEditorFactory() = nullptr;
        DeviceProfile::setCurrent(nullptr);
    }
    if (runtime_.orientation) runtime_.orientation->setChangeFilter(nullptr);
    // The rotation fix and the splash cancel their timers as they go, so no timer calls into them
    // while the root view is taken down.
    rotationFix_.reset();
    splash_.reset();
    if (rootView_) rootView_->removeFromParent(Dispose::Yes);
}

// Kept out of the constructor because virtual calls made there would not reach the overrides of
// the entry class, such as configureEntry() and init().
void TzMobileApp::boot() {
    prepareRuntime();
    configureEntry();
    init();
}

void TzMobileApp::prepareRuntime() {
    loadTimer_ = std::make_unique<ElapsedTimer>(*runtime_.clock);
    setupPreloaderProgressTracker();
    state().instance = this;
    // Installed before the entry's configuration and init(), so an uncaught error in those later
    // stages already finds its handler.
    UncaughtErrors::setHook([this](const UncaughtError& e) { onUncaughtError(e.exception); });

    const DeviceInfo& device = runtime_.device;
    state().locale = device.languageCode;
    // The code "xu" gives way to the first preferred language: "xu" with the list "th", "en" gives
    // "th", while an empty list keeps "xu". The embedded font choice below reads the result, so it
    // has to come later.
    if (device.languageCode == "xu" && !device.preferredLanguages.empty()) state().locale = device.preferredLanguages.front();
    state().localize = "true";
    // Texts in device fonts (the splash, the kit's text renderers) use the runtime's fonts.
    if (runtime_.fonts) DeviceFonts::setShared(runtime_.fonts);
    // Scripts the embedded fonts lack are drawn with the device's fonts.
    state().embedFonts = !LocUtil::LocaleUsesSystemFont(state().locale);

    // The longer side becomes the width however the device is held: 800x1280 and 1280x800 both
    // give 1280 by 800. The splash is laid out with these values.
    screenWidth_ = std::max(device.screen.width, device.screen.height);
    screenHeight_ = std::min(device.screen.width, device.screen.height);
    LayoutUtil::setScreenResolution(device.screen);
    // The audio session's "ambient" mode has no counterpart on a desktop: sound mixes with
    // other applications there anyway.

    // The splash draws with a graphics context of its own, never lost with the game's.
    auto splashGraphics = std::make_shared<GraphicsContext>();
    splashGraphics->created("native");
    Application& app = *runtime_.application;
    splash_ = std::make_unique<Splash>(Splash::Environment{app.overlayPointer(), splashGraphics, app.imageDecoder(),
                                                           runtime_.fonts, runtime_.applicationFolder, runtime_.timers,
                                                           screenWidth_, screenHeight_});
}

void TzMobileApp::setupPreloaderProgressTracker() {
    auto& tracker = PreloaderProgressTracker::instance();
    tracker.setTotalProgress(17);
    tracker.setPreloaderProgressFunction([this](double current, double total) { updatePreloaderProgress(current, total); });
}

void TzMobileApp::updatePreloaderProgress(double, double) {}

void TzMobileApp::getAppConfig(std::string_view platform) {
    // A runtime without a folder is only logged. A file that is there to be read but fails goes to
    // the error reporter as well.
    if (!runtime_.applicationFolder) {
        logNative("No application folder: the configuration is not read.");
        return;
    }
    auto text = runtime_.applicationFolder->readText(AppConfig::FILE_NAME);
    std::optional<std::string> problem;
    if (!text.ok()) {
        problem = "The application configuration " + std::string(AppConfig::FILE_NAME) + " cannot be read: " +
                  text.error().message;
    } else {
        auto parsed = AppConfig::parse(text.value());
        if (parsed.ok()) {
            // The parsed value is stored only on success, so after a failure appConfig_ keeps what
            // it held before.
            appConfig_ = parsed.config;
            AppConfig::copySections(appConfig_, platform, MainGameView::valueMap());
            return;
        }
        problem = *parsed.error;
    }
    logNative(*problem);
    ErrorReporting::current().reportClientError("Application configuration unreadable", *problem, std::nullopt,
                                                std::nullopt, Value::null());
}

void TzMobileApp::init() { gameStartup(); }

void TzMobileApp::gameStartup() {
    auto& tracker = PreloaderProgressTracker::instance();
    tracker.incrementProgress();
    splash_->show();
    // The boot's end and the context-loss handling share the one splash. Its show() and remove()
    // do nothing when there is nothing to do, so these hooks may be called repeatedly and in
    // either order.
    tracker.setKillPreloaderFunction([this] { splash_->remove(); });
    HandleContextLost::createSplash() = [this] { splash_->show(); };
    HandleContextLost::killSplash() = [this] { splash_->remove(); };
    HandleContextLost::timers() = runtime_.timers;

    // computeDeviceString() is virtual, so the entry class supplies the text. It is stored before
    // GraphicsUtil receives it, and the static getter returns the same value.
    state().deviceString = computeDeviceString();
    GraphicsUtil::setDeviceString(state().deviceString);
    LayoutUtil::getDeviceDimensions(deviceDimensions_, LayoutUtil::ORIENT_LANDSCAPE);
    applyRotationFixIfNecessary();

    startDisplayList();
    // Applied after startDisplayList(), which hands DeviceProfile the display. The profile itself
    // must have been chosen before gameStartup(); with none chosen this step is skipped.
    if (const DeviceProfile* profile = DeviceProfile::current()) profile->apply();
    if (runtime_.orientation) runtime_.orientation->setChangeFilter(&TzMobileApp::allowsOrientation);
}

void TzMobileApp::startDisplayList() {
    Application& app = *runtime_.application;
    // The display list runs once its root view exists.
    app.stopRendering();
    display_ = std::make_shared<ApplicationDisplay>(app);
    DeviceProfile::setDisplay(display_);
    // The profile is looked up at each resize instead of being captured, so the handler follows
    // whichever one is current.
    resize_ = app.stage().addEventListener<ResizeEvent>(Event::RESIZE, [](ResizeEvent&) {
        if (const DeviceProfile* profile = DeviceProfile::current()) profile->resize();
    });
    contextCreated_ = app.graphics()->addEventListener(Event::CONTEXT_CREATED, [this](Event& e) {
        // This event also comes when a lost context is created again. The check keeps the existing
        // root view then, while onContextCreated() still runs.
        if (!rootView_) createRootView();
        const auto driver = e.data().asString();
        onContextCreated(driver ? *driver : std::string_view());
    });
    activate_ = app.addEventListener(Event::ACTIVATE, [this](Event&) {
        // An activation before the first context must not start rendering, as there would be no
        // root view to draw; createRootView() starts it in that case.
        if (rootView_) runtime_.application->startRendering();
    });
    deactivate_ = app.addEventListener(Event::DEACTIVATE, [this](Event&) { runtime_.application->stopRendering(); });
}

void TzMobileApp::createRootView() {
    // Once the root view exists the kit's text inputs edit with the runtime's native editor,
    // with sentence capitalisation and auto-correction for keyboards that offer them.
    ui::TextInput::defaultTextEditorFactory() = [] {
        auto editor = std::make_shared<ui::TextEditor>();
        editor->setSentenceCapitalisation(true);
        editor->setAutoCorrection(true);
        return editor;
    };
    rootView_ = std::make_shared<MainGameView>();
    runtime_.application->stage().addChild(rootView_);
    runtime_.application->startRendering();
}

void TzMobileApp::onContextCreated(std::string_view driverInfo) {
    PreloaderProgressTracker::instance().incrementProgress();
    // The match ignores case, so "SOFTWARE" counts as software rendering. A driver text without
    // that word, or an event that carried no text, is logged as hardware rendering.
    logNative(lowerCase(driverInfo).find("software") != std::string::npos ? "software rendering" : "hardware rendering");
}

// The description is used for the log alone. The reporter receives the original exception pointer,
// and its call stands outside the try block so that it runs even when describing or logging
// throws.
void TzMobileApp::onUncaughtError(std::exception_ptr error) {
    try {
        logNative("onUncaughtError");
        const UncaughtErrorDescription d = UncaughtErrorDescription::of(error);
        logNative(d.name + "\n" + d.message + "\n" + d.stack);
    } catch (...) {
        // Logging must never keep the error from its report.
    }
    ErrorReporting::current().onUncaughtError(error);
}

void TzMobileApp::logNative(std::string_view message) { DebugTrace::write(message); }

void TzMobileApp::applyRotationFixIfNecessary() {
    const std::string& manufacturer = runtime_.device.manufacturer;
    // kindForDevice() makes the same manufacturer test, but doing it here first spares other
    // devices the reading of the build properties.
    if (lowerCase(manufacturer).find("android") == std::string::npos || !runtime_.systemRoot) return;
    const auto properties = AndroidUtil::readBuildProperties(*runtime_.systemRoot);
    std::optional<std::string> text;
    // The text stays empty when the file is absent or its reading failed, and kindForDevice()
    // answers None for that.
    if (properties.exists && !properties.readError) text = properties.text;
    const RotationFix::Kind kind = RotationFix::kindForDevice(manufacturer, text);
    if (kind == RotationFix::Kind::None || !runtime_.orientation || !runtime_.timers) return;
    rotationFix_ = std::make_unique<RotationFix>(*runtime_.orientation, kind);
    rotationFix_->start(*runtime_.timers);
}

std::string TzMobileApp::computeDeviceString() { return "unknown"; }

}  // namespace lumi
