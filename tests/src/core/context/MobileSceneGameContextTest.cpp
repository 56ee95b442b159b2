/*
 * Checks the device build's start-up, from configuration values to the point where the session
 * flow begins. The asset address rule is called on plain values; the other tests build a whole
 * context, step it with frame() and read what the steps left in the injector, in static state or
 * on the hidden layer. The later tests play the server through the fixture's monitor: a 200 lets
 * start-up go on, while another status leads to an alert whose Retry probes again. Configuration
 * has to be complete before create, and step binders are added between create and startup(), so
 * tests with binders pass false to hold back the automatic start.
 */
#include "core/context/MobileSceneGameContext.h"

#include "core/app/TzMobileApp.h"
#include "core/command/NativeActivityIndicatorCommand.h"
#include "core/service/ITestFlightService.h"
#include "core/signals/ActivityIndicatorSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/util/FPSTracker.h"
#include "platform/value/Array.h"
#include "core/record/FunctionValue.h"
#include "core/signals/BaseSignal.h"
#include "platform/value/Object.h"
#include "src/core/context/GameContextFixture.h"

namespace lumi {
namespace {

using MobileSceneGameContextTest = GameContextFixture;

// Turns a value into something EXPECT_EQ can compare and print. A value that is not a string
// becomes its kind name in angle brackets, so a missing or wrongly typed entry fails with a
// readable message instead of dereferencing an empty asString().
std::string text(const Value& v) { return v.isString() ? std::string(*v.asString()) : "<" + std::string(v.kindName()) + ">"; }

TEST(MobileSceneGameContextRule, the_asset_address_gets_the_version_folder_outside_development) {
    struct Case {
        const char* env;
        const char* version;
        const char* assets;
    };
    const Case cases[] = {
        {"QJX", "1.12.33", "https://a/1.12.33/"},
        {"LOCAL", "1.12.33", "https://a/"},
        {"VADER", "1.12.33", "https://a/"},
        {"INDIAN", "1.12.33", "https://a/"},
        {"QJX", "", "https://a/"},
    };
    for (const Case& c : cases) {
        // A new object for each row: an origAssetsUrl left from the row before would hide a rule
        // that failed to write it.
        Object values;
        values.set("env", Value(c.env));
        values.set("version", Value(c.version));
        values.set("assetsUrl", Value("https://a/"));
        MobileSceneGameContext::applyAssetUrlRule(values);
        EXPECT_EQ(text(values.get("origAssetsUrl")), "https://a/") << c.env << " " << c.version;
        EXPECT_EQ(text(values.get("assetsUrl")), c.assets) << c.env << " " << c.version;
    }
}

// Follows one set of values through the device steps into launchParameters, and from there into
// the names the base steps bind. A single frame is enough, as all of this happens before init.
TEST_F(MobileSceneGameContextTest, the_device_steps_build_the_launch_parameters_and_the_named_values) {
    std::string assetsSeenByCasinoWiring;
    auto values = configuration();
    auto made = SceneGameContext::create<MobileSceneGameContext>(root, runtime(), false, values);
    made->addStepBinder(MobileSceneGameContext::CASINO_WIRING, [&](SceneGameContext& c) {
        // First in the first step: before the asset rule and any named value.
        assetsSeenByCasinoWiring = text(c.valueMap().get("assetsUrl"));
        EXPECT_FALSE(c.injector()->hasValue("launchParameters"));
    });
    context = made;
    made->startup();
    // Checked before the first frame, so it is startup() itself that asks to keep the device
    // awake, not one of the steps.
    EXPECT_EQ(idleMode.idleMode(), IdleMode::KeepAwake);
    frame();

    // The address without a version folder proves that the wiring ran ahead of the rule; the
    // injector holds the extended one by the end of the frame.
    EXPECT_EQ(assetsSeenByCasinoWiring, "http://assets.test/");
    Injector& in = *made->injector();
    EXPECT_EQ(text(in.value("assetsUrl")), "http://assets.test/1.12.33/");
    EXPECT_EQ(text(in.value("origAssetsUrl")), "http://assets.test/");
    EXPECT_EQ(text(in.value("env")), "QJX");
    EXPECT_EQ(in.value("appendSessionId").asBool(), false);
    EXPECT_EQ(text(in.value("deviceString")), TzMobileApp::deviceString());
    EXPECT_EQ(ErrorManager::current().reportURL(), "http://game.test/common/reportError");

    // Several entries are derived. asset_urls carries the address after the rule, and
    // app_store_version puts 7 in parentheses behind the version. The start time is compared
    // exactly, so the clock must not move between the step and the check.
    const auto launch = in.value("launchParameters").asObject();
    ASSERT_TRUE(launch);
    EXPECT_EQ(text(launch->get("url")), "http://game.test/");
    EXPECT_EQ(text(launch->get("asset_urls")), "http://assets.test/1.12.33/");
    EXPECT_EQ(text(launch->get("client_environment")), "mobile");
    EXPECT_EQ(text(launch->get("app_version")), "1.12.33");
    EXPECT_EQ(text(launch->get("app_store_version")), "1.12.33 (7)");
    EXPECT_EQ(text(launch->get("fb_canvas_page")), "apps.test/slots");
    EXPECT_EQ(launch->get("start_time").asNumber(), static_cast<double>(clock.wallClockMs()));
    // Asks has() rather than comparing with null, because these entries must be left out
    // altogether, not set to an empty value.
    for (const char* absent : {"session_id", "enable_pseudoloc", "fb_action_ids", "fb_action_types", "tags"}) {
        EXPECT_FALSE(launch->has(absent)) << absent;
    }
    // The base step 1 reads them.
    EXPECT_EQ(text(in.value("serverUrl")), "http://game.test/");
    EXPECT_EQ(text(in.value("appVersion")), "1.12.33");

    // Looked up by BaseSignal plus name, the same key that the alert test below uses to fetch
    // DisplayNativeNetworkErrorPopupSignal.
    for (const char* name : {"ShowLoadingViewSignal", "HideLoadingViewSignal", "ShowSpinnerSignal", "HideSpinnerSignal",
                             "GameInteractiveSignal", "DisplayNativeNetworkErrorPopupSignal", "MobileVersionSignal"}) {
        EXPECT_TRUE(in.hasMapping<BaseSignal>(name)) << name;
    }
}

TEST_F(MobileSceneGameContextTest, the_device_steps_bind_the_native_commands_and_services) {
    auto values = configuration();
    auto games = Array::make();
    games->push(Value("Gold Rush"));
    values.set("availableGames", Value(games));
    ClassBindings commandMap;
    // Signal and command are paired by their class names as text. The check with hasSignalCommand
    // below uses the real types, so it passes only if the context resolved both names.
    commandMap.bind("ActivityIndicatorSignal", "NativeActivityIndicatorCommand");
    // The empty bindings fill the place before the command map. Both arguments have the same type,
    // so the compiler would not notice if they were swapped.
    auto made = SceneGameContext::create<MobileSceneGameContext>(root, runtime(), false, values, ClassBindings{}, commandMap);
    context = made;
    made->startup();
    frame();
    Injector& in = *made->injector();
    EXPECT_EQ(made->interactivityFlags()->get("preloader").asBool(), false);
    ASSERT_TRUE(in.value("availableGames").asArray()) << "a list stays a list";
    EXPECT_EQ(in.value("availableGames").asArray()->size(), 1u);
    for (const char* name : {"DisplayNativePopupCommandSignal", "FacebookAppPermissionErrorSignal"}) {
        EXPECT_TRUE(in.hasMapping<BaseSignal>(name)) << name;
    }
    EXPECT_TRUE(in.hasMapping<ActivityIndicatorSignal>());
    EXPECT_TRUE(made->signalCommandMap().hasSignalCommand<NativeActivityIndicatorCommand>(*in.get<ActivityIndicatorSignal>()));
    EXPECT_TRUE(in.hasMapping<ITestFlightService>());
    EXPECT_TRUE(in.hasMapping<FPSTracker>());
    EXPECT_TRUE(in.hasMapping<DisplayMessageBoxSignal>());
}

// The steps run in the first frame and init starts the probe in the second. The monitor's 200 then
// runs the CONTINUE_INIT binders and places GameStart inside the report call, with no further
// frame.
TEST_F(MobileSceneGameContextTest, a_probe_answered_200_starts_the_session_flow_once) {
    int continued = 0;
    auto values = configuration();
    auto made = SceneGameContext::create<MobileSceneGameContext>(root, runtime(), false, values);
    made->addStepBinder(MobileSceneGameContext::CONTINUE_INIT, [&](SceneGameContext&) { ++continued; });
    // Mapped during a step, and so before init starts the probe, which then goes to a monitor the
    // test can count and answer.
    made->addStepBinder("mobileStartup4", [this](SceneGameContext& c) { c.injector()->mapInstance<INetworkMonitor>(monitor); });
    // Gives the name GameStart a small display of the fixture's, so the test sees the session flow
    // being placed without running the real one.
    made->addStepBinder("startup0", [](SceneGameContext& c) {
        c.injector()->get<DisplayFactories>()->add("GameStart", [](Injector& in, const Value&) {
            return std::static_pointer_cast<DisplayObject>(in.instantiate<FirstStep>());
        });
    });
    context = made;
    made->startup();
    frame();
    frame();
    ASSERT_EQ(monitor->starts, 1) << "the probe starts in init";
    EXPECT_EQ(continued, 0);
    EXPECT_FALSE(SlotsSceneGameContext::gameHasInitialized());
    // The tracker is shared by the whole process, so the test measures the rise from here and not
    // an absolute count.
    const double progress = PreloaderProgressTracker::instance().currentProgress();

    monitor->report(200, "1.12.40");
    EXPECT_EQ(continued, 1);
    ASSERT_EQ(hidden()->numChildren(), 1);
    EXPECT_EQ(hidden()->getChildAt(0)->name(), "GameStart");
    EXPECT_EQ(PreloaderProgressTracker::instance().currentProgress(), progress + 2) << "the game context's and the device's";
    EXPECT_FALSE(SlotsSceneGameContext::gameHasInitialized()) << "only the login step sets it";

    // A second 200 must not start another session: the binder count stays at 1 and no second
    // GameStart is added.
    monitor->report(200);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(hidden()->numChildren(), 1);
}

// 502 and 503 give the maintenance text; the other failures tried, -1 and 0 included, give the
// connection text. One context goes through all rows, so each row also shows that the retry before
// it left the probe usable.
TEST_F(MobileSceneGameContextTest, a_failed_probe_shows_the_network_alert_on_the_next_frame_until_a_retry_succeeds) {
    struct Case {
        int status;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {503, "We'll be back soon!", "Servers are under maintenance."},
        {502, "We'll be back soon!", "Servers are under maintenance."},
        {-1, "Connection Error",
         "Unable to reach the server. Please make sure you have a WiFi or Cellular Data connection and try again."},
        {0, "Connection Error",
         "Unable to reach the server. Please make sure you have a WiFi or Cellular Data connection and try again."},
        {404, "Connection Error",
         "Unable to reach the server. Please make sure you have a WiFi or Cellular Data connection and try again."},
    };
    start(configuration());
    frame();
    frame();
    int starts = monitor->starts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The presenter keeps the alerts of earlier rows, so each row counts from the number
        // already shown.
        const std::size_t shown = presenter.shown().size();
        monitor->report(c.status);
        EXPECT_EQ(presenter.shown().size(), shown) << "not inside the probe's report";
        frame();
        ASSERT_EQ(presenter.shown().size(), shown + 1);
        const NativeAlert& alert = presenter.shown().back();
        EXPECT_EQ(alert.title, c.title);
        EXPECT_EQ(alert.message, c.message);
        ASSERT_EQ(alert.buttons.size(), 1u);
        EXPECT_EQ(alert.buttons[0].label, "Retry");
        EXPECT_EQ(hidden()->numChildren(), 0);

        presenter.press(0);
        frame();
        // The expected count is raised inside the check, which makes it the baseline for the next
        // row. After the five rows it stands five above where it began.
        EXPECT_EQ(monitor->starts, ++starts) << "Retry probes again";
    }
    // Five failures have not used up the one continuation: a late 200 still places the first step.
    monitor->report(200);
    EXPECT_EQ(hidden()->numChildren(), 1);
}

TEST_F(MobileSceneGameContextTest, a_network_alert_is_never_shown_twice_at_once) {
    start(configuration());
    frame();
    frame();
    monitor->report(503);
    frame();
    ASSERT_EQ(presenter.shown().size(), 1u);
    // Another failure reported while the alert is up: its alert is dropped with its retry.
    auto signal = context->injector()->get<BaseSignal>("DisplayNativeNetworkErrorPopupSignal");
    int retried = 0;
    // The payload is the status followed by the retry callback. The function is wrapped as a host
    // object because a Value cannot hold a lambda directly.
    signal->dispatch(ValueList{Value(503), Value(std::shared_ptr<HostObject>(std::make_shared<FunctionValue>(
                                               [&](std::span<const Value>) {
                                                   ++retried;
                                                   return Value();
                                               })))});
    // Alerts come a frame after the report, so without this frame the count would stay at 1 even
    // if the second alert were merely waiting.
    frame();
    EXPECT_EQ(presenter.shown().size(), 1u);
    EXPECT_TRUE(alerts.isShowing());
    EXPECT_EQ(retried, 0);
}

// Here the test never calls report(): the answer is set beforehand, so it can arrive while init is
// still starting the probe. The outcome must match that of a late answer.
TEST_F(MobileSceneGameContextTest, a_probe_that_ends_at_once_is_checked_at_once) {
    monitor->reportOnStart = 200;
    start(configuration());
    frame();
    frame();
    EXPECT_EQ(hidden()->numChildren(), 1);

    // Ending at once with a failure, the alert comes on the next frame all the same.
    monitor->reportOnStart = -1;
    // A second start in one test needs the old context gone, the static flags cleared and a new
    // root, since the old root still holds the first context's layers.
    context.reset();
    SlotsSceneGameContext::resetClassState();
    root = std::make_shared<ui::LayoutGroup>();
    root->setSize(800, 600);
    root->setLayout(std::make_shared<ui::AnchorLayout>());
    stage->addChild(root);
    start(configuration());
    // Three frames: one for the steps, one for init with its probe, and one for the alert.
    frame();
    frame();
    frame();
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(presenter.shown()[0].title, "Connection Error");
}

}  // namespace
}  // namespace lumi
