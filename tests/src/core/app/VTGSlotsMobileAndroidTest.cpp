/*
 * Boots the Android entry point on a simulated device and checks what it leaves behind:
 * configuration values, class bindings, locale, device string, profile, rotation fix, splash and
 * error hooks. boot() hands a NativeRuntime of fakes to create(), and much of the outcome lands in
 * process-wide state such as MainGameView, TzMobileApp and DeviceProfile, which TearDown clears.
 * Device data and files must be set before boot(). The root view and rendering come later, with
 * the first frame that creates the GPU context.
 */
#include "core/app/VTGSlotsMobileAndroid.h"

#include <gtest/gtest.h>

#include "core/app/MainGameView.h"
#include "core/app/RotationFix.h"
#include "core/app/Splash.h"
#include "core/processes/HandleContextLost.h"
#include "core/util/AndroidUtil.h"
#include "core/util/DeviceProfile.h"
#include "core/util/GraphicsUtil.h"
#include "core/util/PreloaderProgressTracker.h"
#include "platform/trace/DebugTraceCapture.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "platform/app/Application.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/device/StageOrientation.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/error/Error.h"
#include "platform/files/MemoryFolder.h"
#include "platform/time/FakeClock.h"

namespace lumi {
namespace {

// A system root whose reads fail.
class LockedFolder : public IReadableFolder {
public:
    FileResult<std::vector<uint8_t>> readBytes(std::string_view) const override {
        return FileError{FileError::Kind::Io, "permission denied"};
    }
    FileResult<std::string> readText(std::string_view) const override {
        return FileError{FileError::Kind::Io, "permission denied"};
    }
    // The file exists but both reads fail. This differs from the fixture's empty systemRoot, where
    // build.prop is simply missing, and the two give different device strings.
    FileResult<bool> exists(std::string_view) const override { return true; }
};

// The google_play section must win over common, so serverUrl becomes "B", and the ios section must
// be ignored. subPlatform and applicationId are here only to be overridden by the entry's own
// values.
constexpr const char* CONFIG = R"({
  "common": {"serverUrl": "A", "version": "1.12.33", "availableGames": ["slots"], "subPlatform": "WEB",
             "applicationId": "from-config"},
  "google_play": {"serverUrl": "B", "appStoreUrl": "store"},
  "ios": {"serverUrl": "C"}
})";

class VTGSlotsMobileAndroidTest : public ::testing::Test {
protected:
    void SetUp() override {
        reporter = RecordingErrorReporter::install();
        ASSERT_TRUE(appFolder.writeText("AppConfig.json", CONFIG).ok());
        // A manufacturer without "Android" keeps the rotation fix off unless a test asks for it.
        device.manufacturer = "Linux";
        device.screen = {1920, 1080, 96};
        device.languageCode = "de";
    }
    void TearDown() override {
        // The root goes before the static state it filled is reset. Without these resets the
        // bindings, profile, progress and device string of one test would still be there in the
        // next.
        root.reset();
        MainGameView::resetClassState();
        DeviceProfile::setCurrent(nullptr);
        DeviceProfile::setUseBundles(false);
        PreloaderProgressTracker::instance().reset();
        GraphicsUtil::setDeviceString("web");
    }
    void writeBuildProp(std::string_view text) {
        ASSERT_TRUE(systemRoot.writeText("system/build.prop", text).ok());
    }
    // Null stands for the fixture's own systemRoot. The device is copied into the runtime here, so
    // a change to it counts only for a later boot().
    NativeRuntime runtime(const IReadableFolder* system = nullptr) {
        NativeRuntime r;
        r.application = &app;
        r.applicationFolder = &appFolder;
        r.systemRoot = system ? system : &systemRoot;
        r.timers = &timers;
        r.clock = &clock;
        r.orientation = &orientation;
        r.fonts = fonts;
        r.device = device;
        r.descriptor.packageId = "com.lumivane.slots";
        return r;
    }
    // create() runs before the assignment drops the previous root, so two roots would be alive for
    // a moment. Tests that boot more than once therefore call root.reset() in between.
    void boot(const IReadableFolder* system = nullptr) { root = VTGSlotsMobileAndroid::create(runtime(system)); }

    ErrorReportingReset reset;
    std::shared_ptr<RecordingErrorReporter> reporter;
    DebugTraceCapture log;
    FakeClock clock;
    WallClockTimers timers{clock};
    MemoryFolder appFolder;
    MemoryFolder systemRoot;
    StageOrientation orientation{"rotatedLeft"};
    std::shared_ptr<DeviceFonts> fonts = std::make_shared<DeviceFonts>();
    DeviceInfo device;
    Application app{ApplicationConfig{}};
    // It is built from raw pointers to members above, so it is declared last and destroyed first.
    std::unique_ptr<VTGSlotsMobileAndroid> root;
};

TEST_F(VTGSlotsMobileAndroidTest, the_configuration_and_the_entry_values_fill_the_value_map) {
    boot();
    const Object& values = MainGameView::valueMap();
    EXPECT_EQ(values.get("serverUrl").asString(), "B");
    EXPECT_EQ(values.get("version").asString(), "1.12.33");
    EXPECT_EQ(values.get("appStoreUrl").asString(), "store");
    EXPECT_TRUE(values.get("availableGames").asArray());
    EXPECT_EQ(values.get("subPlatform").asString(), "GOOGLE_PLAY") << "the entry's values win";
    EXPECT_EQ(values.get("applicationId").asString(), "com.lumivane.slots");
    EXPECT_TRUE(root->appConfig().asObject());
}

TEST_F(VTGSlotsMobileAndroidTest, an_unreadable_configuration_is_reported_and_the_boot_goes_on) {
    // This replaces the valid file written in SetUp.
    ASSERT_TRUE(appFolder.writeText("AppConfig.json", "{ not json").ok());
    boot();
    ASSERT_EQ(reporter->reports.size(), 1u);
    EXPECT_EQ(reporter->reports[0].name, "Application configuration unreadable");
    EXPECT_EQ(MainGameView::valueMap().get("subPlatform").asString(), "GOOGLE_PLAY");
    // serverUrl can come only from the configuration, so its absence shows that nothing was taken
    // from the broken file, while subPlatform is set by the entry itself.
    EXPECT_FALSE(MainGameView::valueMap().has("serverUrl"));
    EXPECT_TRUE(root->splash().isShown());
}

TEST_F(VTGSlotsMobileAndroidTest, the_android_bindings_and_the_device_context_are_chosen) {
    boot();
    const std::vector<std::pair<std::string, std::string>> expected{
        {"IProductStoreService", "GooglePlayProductStoreService"},
        {"IAdService", "NullAdService"},
        {"IiAdAttributionService", "NulliAdAttributionService"},
        {"IV4VCService", "AppLovinV4VCService"},
        {"IAdXService", "NullAdXService"},
        {"IHelpshiftService", "NullHelpshiftService"},
        {"IKontagentService", "NullKontagentService"},
        {"IMoPubService", "NullMoPubService"},
        {"INanigansService", "NullNanigansService"},
        {"ITapstreamService", "NullTapstreamService"},
    };
    // The comparison is by position, so the order of the bindings counts as well as their names. A
    // binding that is added, dropped or moved must be changed in the expected list too.
    std::vector<std::pair<std::string, std::string>> actual;
    for (const auto& b : MainGameView::classMap().bindings()) {
        actual.emplace_back(b.from, b.to);
        EXPECT_TRUE(b.apply) << b.from;
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(MainGameView::signalCommandMap().size(), 1u);
    EXPECT_EQ(MainGameView::signalCommandMap().find("ActivityIndicatorSignal"), "NativeActivityIndicatorCommand");
    EXPECT_EQ(MainGameView::sceneContextClass().name, "MobileSceneGameContext");
}

TEST_F(VTGSlotsMobileAndroidTest, boot_progress_counts_17_steps_and_start_up_adds_one) {
    boot();
    auto& tracker = PreloaderProgressTracker::instance();
    EXPECT_EQ(tracker.totalProgress(), 17);
    // The boot itself counts one step and the first GPU context a second. The direct
    // onContextCreated() call below counts a third, so a repeated context still moves the progress
    // on.
    EXPECT_EQ(tracker.currentProgress(), 1);
    app.runFrame(1.0 / 60);  // the GPU context is created
    EXPECT_EQ(tracker.currentProgress(), 2);
    EXPECT_TRUE(log.contains("hardware rendering"));
    // The driver name passed in decides between the two log lines; this one is logged as software
    // rendering.
    root->onContextCreated("Software Rasterizer");
    EXPECT_EQ(tracker.currentProgress(), 3);
    EXPECT_EQ(log.lines().back(), "software rendering");
}

TEST_F(VTGSlotsMobileAndroidTest, the_locale_is_the_device_language_or_the_first_preferred_one) {
    // A usable language code wins over the preferred list, as "de" does over "fr-FR". The code
    // "xu" gives way to the first preferred language, and stays only when that list is empty.
    struct Case {
        std::string code;
        std::vector<std::string> preferred;
        std::string expected;
    } cases[] = {{"de", {"fr-FR"}, "de"}, {"xu", {"de-DE", "en-US"}, "de-DE"}, {"xu", {}, "xu"}};
    for (const auto& c : cases) {
        device.languageCode = c.code;
        device.preferredLanguages = c.preferred;
        boot();
        EXPECT_EQ(TzMobileApp::locale(), c.expected) << c.code;
        EXPECT_EQ(TzMobileApp::localize(), "true");
        root.reset();
    }
}

TEST_F(VTGSlotsMobileAndroidTest, embedded_fonts_are_off_for_a_locale_that_needs_the_devices_fonts) {
    // The choice follows the resolved locale and not the raw code: "xu" with "zh-TW" preferred
    // turns embedded fonts off, while plain "zh" keeps them on.
    struct Case {
        std::string code;
        std::vector<std::string> preferred;
        bool embedded;
    } cases[] = {{"de", {}, true}, {"ja", {}, false}, {"xu", {"zh-TW"}, false}, {"zh", {}, true}};
    for (const auto& c : cases) {
        device.languageCode = c.code;
        device.preferredLanguages = c.preferred;
        boot();
        EXPECT_EQ(TzMobileApp::embedFonts(), c.embedded) << c.code;
        root.reset();
    }
}

TEST_F(VTGSlotsMobileAndroidTest, the_device_string_comes_from_the_build_properties) {
    // The string is the brand, a space and a device or model name, with dots turned into
    // underscores, so X1.2 becomes X1_2. The model 5.1 gives way to the device name x1 where there
    // is one, and is used as 5_1 where there is none.
    struct Case {
        const char* file;
        const char* expected;
    } cases[] = {
        {"ro.product.brand=acme\nro.product.model=X1.2\n", "acme X1_2"},
        {"ro.product.brand=Acme\nro.product.device=x1\nro.product.model=5.1\n", "Acme x1"},
        {"ro.product.brand=Acme\nro.product.model=5.1\n", "Acme 5_1"},
    };
    for (const auto& c : cases) {
        writeBuildProp(c.file);
        boot();
        EXPECT_EQ(TzMobileApp::deviceString(), c.expected) << c.file;
        EXPECT_EQ(GraphicsUtil::deviceString(), c.expected) << c.file;
        root.reset();
    }
}

TEST_F(VTGSlotsMobileAndroidTest, the_device_string_falls_back_without_or_with_an_unreadable_file) {
    boot();
    EXPECT_EQ(TzMobileApp::deviceString(), "unknown");
    root.reset();
    LockedFolder locked;
    boot(&locked);
    // Every dot of the text is replaced, the file's name in the error included.
    EXPECT_EQ(TzMobileApp::deviceString(), "Error reading /system/build_prop: IOError permission denied");
}

TEST_F(VTGSlotsMobileAndroidTest, the_profile_is_chosen_from_the_screen_and_applied) {
    boot();
    EXPECT_TRUE(DeviceProfile::useBundles());
    EXPECT_EQ(DeviceProfile::current(), &DeviceProfile::DEVICE_PROFILE_TABLET);
    // The stage keeps the proportions of the screen: 1080 * 2048 / 1920 = 1152. The root still
    // reports the real 1920 x 1080 pixels.
    EXPECT_EQ(app.stage().stageWidth(), 2048);
    EXPECT_EQ(app.stage().stageHeight(), 1152);
    EXPECT_EQ(root->screenWidth(), 1920);
    EXPECT_EQ(root->screenHeight(), 1080);
    EXPECT_EQ(root->deviceDimensions(), (Point{1920, 1080}));
}

TEST_F(VTGSlotsMobileAndroidTest, a_screen_reported_upright_gives_landscape_dimensions) {
    // The larger side must become the width, whichever way round the system reports the two.
    device.screen = {1080, 2340, 400};
    boot();
    EXPECT_EQ(root->deviceDimensions(), (Point{2340, 1080}));
}

TEST_F(VTGSlotsMobileAndroidTest, the_rotation_fix_turns_a_kfot_stage_the_other_way) {
    device.manufacturer = "Android Linux";
    writeBuildProp("ro.product.brand=amazon\nro.product.model=KFOT\n");
    orientation.setChangeFilter(nullptr);
    boot();
    ASSERT_TRUE(root->rotationFix());
    EXPECT_EQ(root->rotationFix()->kind(), RotationFix::Kind::Inverted);
    orientation.deviceTurned("rotatedLeft");
    // This is one full period of the timer that the boot started; the test never calls start()
    // itself.
    clock.advance(1000);
    timers.poll();
    EXPECT_EQ(orientation.orientation(), "rotatedRight");
}

TEST_F(VTGSlotsMobileAndroidTest, no_rotation_fix_off_android_or_when_the_file_cannot_be_read) {
    // Each half lacks one condition. Here the file names a KFOT but the manufacturer is "Linux";
    // below, the manufacturer fits but the file cannot be read.
    writeBuildProp("ro.product.model=KFOT\n");
    boot();
    EXPECT_EQ(root->rotationFix(), nullptr);
    root.reset();
    device.manufacturer = "Android";
    LockedFolder locked;
    boot(&locked);
    EXPECT_EQ(root->rotationFix(), nullptr);
}

TEST_F(VTGSlotsMobileAndroidTest, portrait_orientations_are_refused) {
    boot();
    // The result tells whether the stage followed the turn. The boot has installed a filter that
    // lets only the two landscape sides through.
    EXPECT_FALSE(orientation.deviceTurned("default"));
    EXPECT_FALSE(orientation.deviceTurned("upsideDown"));
    EXPECT_TRUE(orientation.deviceTurned("rotatedRight"));
    EXPECT_TRUE(orientation.deviceTurned("rotatedLeft"));
    EXPECT_EQ(orientation.orientation(), "rotatedLeft");
}

TEST_F(VTGSlotsMobileAndroidTest, the_root_view_appears_with_the_gpu_context_and_rendering_starts) {
    boot();
    EXPECT_FALSE(app.isRendering()) << "stopped until the root view exists";
    EXPECT_EQ(root->rootView(), nullptr);
    // The first frame creates the GPU context, and that in turn builds the root view and lets
    // rendering start.
    app.runFrame(1.0 / 60);
    ASSERT_TRUE(root->rootView());
    EXPECT_TRUE(root->rootView()->isOnStage());
    EXPECT_TRUE(app.isRendering());
    app.deactivate();
    EXPECT_FALSE(app.isRendering());
    app.activate();
    EXPECT_TRUE(app.isRendering());
    // The next frame creates a new context after the loss, so the creation handler runs again and
    // must find the existing root view.
    app.simulateContextLoss();
    app.runFrame(1.0 / 60);
    EXPECT_EQ(app.stage().numChildren(), 1) << "a new context makes no second root view";
}

TEST_F(VTGSlotsMobileAndroidTest, uncaught_errors_are_logged_and_always_handed_on) {
    boot();
    // The boot writes log lines of its own. Clearing them makes index 0 and 1 below the lines of
    // the error hook.
    log.clear();
    UncaughtErrors::report(std::make_exception_ptr(Error("boom", 0, "TypeError")));
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "onUncaughtError");
    // rfind() from position 0 tests for a prefix. The stack that follows varies, so only the name
    // and message are compared.
    EXPECT_EQ(log.lines()[1].rfind("TypeError\nboom\n", 0), 0u);
    auto code = Object::make();
    code->set("code", 7);
    code->set("message", "m");
    UncaughtErrors::report(std::make_exception_ptr(Value(code)));
    EXPECT_EQ(log.lines().back(), "7\nm\nn/a");
    // An int has neither name nor message, yet it must still be counted by the reporter as the
    // third error.
    UncaughtErrors::report(std::make_exception_ptr(42));
    EXPECT_EQ(reporter->uncaught.size(), 3u) << "every error reaches the error reporter";
}

TEST_F(VTGSlotsMobileAndroidTest, the_splash_shows_at_start_up_and_the_kill_hooks_remove_it) {
    boot();
    EXPECT_TRUE(root->splash().isShown());
    EXPECT_TRUE(app.overlay().getChildByName("splashScreen"));
    // The first pair of brackets fetches the hook and the second calls it. The preloader and the
    // context-loss hooks act on the same Splash, so either kind can remove what another has shown.
    PreloaderProgressTracker::instance().killPreloaderFunction()();
    EXPECT_FALSE(root->splash().isShown());
    HandleContextLost::createSplash()();
    EXPECT_TRUE(root->splash().isShown());
    HandleContextLost::killSplash()();
    EXPECT_FALSE(root->splash().isShown());
    PreloaderProgressTracker::instance().killPreloaderFunction()();  // nothing left to remove
}

TEST_F(VTGSlotsMobileAndroidTest, the_native_root_needs_the_shell_and_a_clock) {
    NativeRuntime r = runtime();
    // The rest of the runtime is complete, so the missing clock alone must cause the throw.
    r.clock = nullptr;
    EXPECT_THROW(VTGSlotsMobileAndroid::create(r), Error);
}

}  // namespace
}  // namespace lumi
