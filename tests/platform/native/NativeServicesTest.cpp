/*
 * Checks how NativeServices picks, connects and ends the separate services. Settings choose a form
 * for each, with launch options able to change some of them, and the fakes can be reached through
 * typed pointers to the very objects behind the interfaces. Answers wait in one shared pump, which
 * a test drives by hand or attaches to an Application. Problems go to the environment's report
 * handler, or to the uncaught error hook when there is none. After dispose, waiting answers are
 * dropped and further calls are reported.
 */
#include "platform/native/NativeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/native/NativeTestSupport.h"
#include "platform/native/ads/FakeRewardedVideoAds.h"
#include "platform/native/attribution/FakeInstallAttribution.h"
#include "platform/native/billing/FakeStoreBilling.h"
#include "platform/native/billing/IStoreBilling.h"
#include "platform/native/extension/FakeNativeExtension.h"
#include "platform/native/facebook/FakeFacebookSdk.h"
#include "platform/native/facebook/IFacebookSdk.h"
#include "platform/native/firebase/FakeFirebase.h"
#include "platform/native/push/FakePushNotifications.h"

using namespace lumi;

namespace {

using Form = NativeServicesSettings::Form;

// Sends the services' problems to the collector in NativeTest, so a problem that a test does not
// take fails it at TearDown.
class NativeServicesTest : public lumi::testing::NativeTest {
protected:
    NativeServices::Environment environment() {
        NativeServices::Environment env;
        env.report = wiring().report;
        return env;
    }
};

TEST_F(NativeServicesTest, launch_options_choose_the_forms) {
    struct Case {
        const char* option;
        bool accepted;
        Form billing;
        Form push;
    };
    // A refused option must leave the settings as they were: "billing=free" gives an error and
    // billing stays Desktop. "billing=none" is accepted and also ends at Desktop, so the accepted
    // flag is what tells the two apart.
    const std::vector<Case> cases = {
        {"billing=local", true, Form::Local, Form::Desktop},
        {"billing=none", true, Form::Desktop, Form::Desktop},
        {"push=desktop", true, Form::Desktop, Form::Desktop},
        {"billing=free", false, Form::Desktop, Form::Desktop},
        {"billing", false, Form::Desktop, Form::Desktop},
        {"push=fake", false, Form::Desktop, Form::Desktop},
        {"wallet=desktop", false, Form::Desktop, Form::Desktop},
    };
    for (const Case& c : cases) {
        NativeServicesSettings s;
        const auto error = s.apply(c.option);
        // apply returns an error when it refuses the option and an empty result when it accepts
        // it, hence the negation.
        EXPECT_EQ(!error, c.accepted) << c.option;
        EXPECT_EQ(s.billing, c.billing) << c.option;
        EXPECT_EQ(s.push, c.push) << c.option;
    }
    NativeServicesSettings defaults;
    EXPECT_EQ(defaults.billing, Form::Desktop);
    EXPECT_EQ(defaults.facebook, Form::Desktop);
}

TEST_F(NativeServicesTest, the_desktop_forms_by_default_and_the_fakes_for_tests) {
    NativeServices desktop({}, environment());
    EXPECT_FALSE(desktop.billing()->isSupported());
    EXPECT_FALSE(desktop.push()->isSupported());
    EXPECT_EQ(desktop.fakeBilling(), nullptr);
    EXPECT_EQ(desktop.fakeFacebook(), nullptr);

    NativeServices fakes(NativeServicesSettings::allFakes(), environment());
    // Comparing addresses proves that the typed pointer and the interface share one object, so
    // what a test scripts on the fake is what callers of the interface meet.
    EXPECT_EQ(fakes.fakeBilling(), fakes.billing().get());
    EXPECT_EQ(fakes.fakeFacebook(), fakes.facebook().get());
    EXPECT_EQ(fakes.fakePush(), fakes.push().get());
    EXPECT_EQ(fakes.fakeFirebase(), fakes.firebase().get());
    EXPECT_EQ(fakes.fakeAds(), fakes.ads().get());
    EXPECT_EQ(fakes.fakeAttribution(), fakes.attribution().get());
    EXPECT_EQ(fakes.fakeExtension(), fakes.extension().get());
}

TEST_F(NativeServicesTest, the_shell_runs_the_pump_in_its_network_phase_also_while_rendering_is_stopped) {
    Application app(ApplicationConfig{});
    NativeServices native({}, environment());
    native.attach(app);
    const auto steps = app.describeFrame();
    EXPECT_NE(std::find(steps.begin(), steps.end(), "network:native services"), steps.end());

    int ready = 0;
    // The ready callback waits in the pump, so a count of 1 after a single frame shows that the
    // frame ran the pump although rendering had been stopped.
    native.facebook()->initialize("123", [&] { ++ready; });
    app.stopRendering();
    app.runFrame(1.0 / 60);
    EXPECT_EQ(ready, 1);
}

TEST_F(NativeServicesTest, dispose_ends_every_service_for_whoever_still_holds_it) {
    NativeServices native({}, environment());
    // These copies keep the services alive past dispose, as a holder elsewhere in the program
    // might. The ready callback is still queued when dispose runs, and the pump afterwards must
    // not deliver it.
    const std::shared_ptr<IStoreBilling> billing = native.billing();
    const std::shared_ptr<IFacebookSdk> facebook = native.facebook();
    int ready = 0;
    facebook->initialize("123", [&] { ++ready; });
    native.dispose();
    native.pump().pump();
    EXPECT_EQ(ready, 0);
    billing->restore();
    facebook->logout();
    // Taking the problems checks their text and order, and also empties the list, which would
    // otherwise fail the test at TearDown.
    const auto problems = takeProblems();
    EXPECT_EQ(problems, (std::vector<std::string>{"billing: restore called after dispose",
                                                  "facebook: logout called after dispose"}));
}

TEST_F(NativeServicesTest, without_a_handler_problems_go_to_the_uncaught_error_hook) {
    std::vector<UncaughtError> uncaught;
    UncaughtErrors::setHook([&](const UncaughtError& e) { uncaught.push_back(e); });
    {
        // The empty environment has no report handler, which sends the problem to the hook. The
        // event name is one the ads service does not know, so listening to it is enough to cause a
        // problem.
        NativeServices native({}, {});
        native.ads()->on("onRewardedVideoAdStarted", [](const std::string&) {});
    }
    // Cleared before the ASSERT, which can leave the test early; the hook refers to a local vector
    // and must not outlive it.
    UncaughtErrors::setHook(nullptr);
    ASSERT_EQ(uncaught.size(), 1u);
    EXPECT_EQ(uncaught[0].typeName, "NativeServiceError");
    EXPECT_EQ(uncaught[0].message, "ads: no event named \"onRewardedVideoAdStarted\" to listen to");
}

TEST_F(NativeServicesTest, a_throwing_listener_is_reported_and_the_next_event_still_arrives) {
    std::vector<std::string> uncaught;
    UncaughtErrors::setHook([&](const UncaughtError& e) { uncaught.push_back(e.message); });
    NativeServices native(NativeServicesSettings::allFakes(), environment());
    FakePushNotifications& push = *native.fakePush();
    std::vector<std::string> heard;
    // Registered ahead of the good listener, so its exception comes first in both deliveries. Two
    // events therefore give two uncaught errors, and the second listener still hears both texts in
    // order.
    push.on(PushEvents::NOTIFICATION, [](const std::string&) { throw std::runtime_error("listener broke"); });
    push.on(PushEvents::NOTIFICATION, [&](const std::string& d) { heard.push_back(d); });
    push.setup({"fcm", true, {{"notifications", "Notifications"}}});
    push.raiseLater({std::string(PushEvents::NOTIFICATION), R"({"n":1})"});
    push.raiseLater({std::string(PushEvents::NOTIFICATION), R"({"n":2})"});
    native.pump().pump();
    UncaughtErrors::setHook(nullptr);
    EXPECT_EQ(uncaught, (std::vector<std::string>{"listener broke", "listener broke"}));
    EXPECT_EQ(heard, (std::vector<std::string>{R"({"n":1})", R"({"n":2})"}));
}

TEST_F(NativeServicesTest, the_extension_core_can_fail_and_keeps_the_indicator) {
    NativeServices native(NativeServicesSettings::allFakes(), environment());
    FakeNativeExtension& ext = *native.fakeExtension();
    ext.failInitWith("no extension context");
    EXPECT_THROW(native.extension()->initExtensionCore(), std::runtime_error);
    // The indicator is tried after the failed init on purpose: it has to work without the
    // extension core.
    native.extension()->showActivityIndicator({640, 360});
    EXPECT_EQ(ext.indicatorPosition(), (Point{640, 360}));
    native.extension()->hideActivityIndicator();
    EXPECT_FALSE(ext.indicatorShown());

    NativeServices desktop({}, environment());
    // Nothing is compared here. The desktop form passes if these calls neither throw nor leave a
    // problem for TearDown to find.
    desktop.extension()->initExtensionCore();
    desktop.extension()->showActivityIndicator({640, 360});
    desktop.extension()->hideActivityIndicator();
}

}  // namespace
