#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "core/app/NativeRuntime.h"
#include "platform/event/ScopedConnection.h"
#include "platform/geom/Point.h"
#include "platform/value/Value.h"

namespace lumi {

class ApplicationDisplay;
class ElapsedTimer;
class MainGameView;
class RotationFix;
class Splash;

// The native root: the first object of the application. It prepares the runtime (locale,
// orientation), reads the embedded application configuration into the root view's named
// values, installs the handler of every uncaught error, shows the native splash and starts
// the GPU display list with MainGameView as its root view, which makes the composition root
// once it is on the stage.
//
// The splash lives on the native overlay, above the GPU display list, so it covers the game
// until the game first becomes interactive and calls the boot-progress kill hook.
//
// Roots are made by an entry class's create(), which runs the whole boot; the root lives as
// long as the application and nothing in it ends the application.
class TzMobileApp {
public:
    virtual ~TzMobileApp();
    TzMobileApp(const TzMobileApp&) = delete;
    TzMobileApp& operator=(const TzMobileApp&) = delete;

    // The root made last that still lives.
    static TzMobileApp* instance();
    // The device language chosen at start ("" before).
    static const std::string& locale();
    // "true" once a root was made, "false" before.
    static const std::string& localize();
    // The device description of the entry object.
    static const std::string& deviceString();
    // Whether texts use the embedded fonts: off when the start-up locale needs the device's.
    static bool embedFonts();

    // The parsed configuration; undefined when it could not be read.
    const Value& appConfig() const { return appConfig_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // The screen's resolution in landscape (the longer side as x), taken at game start.
    const Point& deviceDimensions() const { return deviceDimensions_; }
    ElapsedTimer& loadTimer() { return *loadTimer_; }
    Splash& splash() { return *splash_; }
    const std::shared_ptr<MainGameView>& rootView() const { return rootView_; }
    RotationFix* rotationFix() const { return rotationFix_.get(); }
    // The runtime's native services; null when the runtime has none (a test without them).
    const std::shared_ptr<NativeServices>& nativeServices() const { return runtime_.native; }

    // Reads the configuration file and copies "common", then the named section, into the
    // root view's value map. A file that cannot be read or parsed leaves the map as it is and
    // is reported.
    virtual void getAppConfig(std::string_view platform);
    // Runs gameStartup().
    virtual void init();
    virtual void gameStartup();
    // Every creation of the GPU context, the first and each after a loss.
    virtual void onContextCreated(std::string_view driverInfo);
    // Logs the error and hands it to the error reporter, whatever was thrown.
    virtual void onUncaughtError(std::exception_ptr error);
    virtual void logNative(std::string_view message);
    virtual void applyRotationFixIfNecessary();
    virtual std::string computeDeviceString();
    virtual void setupPreloaderProgressTracker();
    // Boot progress has no visible effect.
    virtual void updatePreloaderProgress(double current, double total);

    // The orientation rule: landscape passes, portrait ("default", "upsideDown") is refused.
    static bool allowsOrientation(std::string_view orientation);

protected:
    explicit TzMobileApp(NativeRuntime runtime);
    // The boot, in its order: the base's preparation, the entry's configuration, then init().
    void boot();
    // The entry object's part of the construction.
    virtual void configureEntry() {}

    NativeRuntime runtime_;

private:
    void prepareRuntime();
    void startDisplayList();
    void createRootView();

    Value appConfig_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    Point deviceDimensions_;
    std::unique_ptr<ElapsedTimer> loadTimer_;
    std::unique_ptr<Splash> splash_;
    std::unique_ptr<RotationFix> rotationFix_;
    std::shared_ptr<ApplicationDisplay> display_;
    std::shared_ptr<MainGameView> rootView_;
    ScopedConnection contextCreated_;
    ScopedConnection activate_;
    ScopedConnection deactivate_;
    ScopedConnection resize_;
};

}  // namespace lumi
