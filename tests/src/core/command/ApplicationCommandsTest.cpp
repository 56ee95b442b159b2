/*
 * Checks how commands turn dispatched signals into native alerts, message boxes, statistics and
 * service calls. Most tests map fakes into an Injector by interface, bind a signal to a command
 * class through NamedSignalCommandMap and dispatch; the command gets its collaborators from the
 * injector, and the test reads what the fakes recorded. Alerts run through a real AlertService
 * over a ScriptedAlertPresenter, where a press is scripted first and delivered by a poll. Some
 * state is static or process-wide and is reset around the tests that touch it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/command/DisplayFacebookAppPermissionErrorPopup.h"
#include "core/command/DisplayMessageBoxCommand.h"
#include "core/command/DisplayNativeNetworkErrorPopupCommand.h"
#include "core/command/DisplayNativePopupCommand.h"
#include "core/command/HandleMobileGameInteractiveCommand.h"
#include "core/command/LowMemoryCommand.h"
#include "core/command/NamedSignalCommandMap.h"
#include "core/command/RecordRequestSentCommand.h"
#include "core/controller/IStatsController.h"
#include "core/error/ErrorManager.h"
#include "core/model/ConsoleModel.h"
#include "core/model/IFirstTimeUser.h"
#include "core/model/MessageBoxData.h"
#include "core/model/MessagePopupContent.h"
#include "core/model/NativePopupContent.h"
#include "core/record/FunctionValue.h"
#include "core/service/ITestFlightService.h"
#include "core/service/IViralService.h"
#include "core/signals/ActivityIndicatorSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/LowMemorySignal.h"
#include "core/signals/SignalTypes.h"
#include "core/signals/ViralServiceRequestSentSignal.h"
#include "core/util/GraphicsUtil.h"
#include "core/util/PreloaderProgressTracker.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "platform/device/AlertService.h"
#include "platform/device/ScriptedAlertPresenter.h"
#include "platform/display/Sprite.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/value/Object.h"
#include "src/core/support/RecordingErrorReporter.h"

namespace lumi {
namespace {

class Samples : public IStatsController {
public:
    void event(const Counter& counter, double value, double, bool, double sampleRate) override {
        // Only the counter, the value and the sample rate are kept; the two unnamed arguments are
        // dropped because no test looks at them.
        events.push_back({counter, value, sampleRate});
    }
    // A fixed, recognisable number, so that an event value of 4321 can be traced back to this
    // call.
    double elapsedSinceLaunch() const override { return 4321; }
    void setStartTime(double) override {}
    double latency() const override { return 0; }

    struct Event {
        Counter counter;
        double value, sampleRate;
    };
    std::vector<Event> events;
};

class Console : public ConsoleModel {
public:
    void log(std::string_view level, std::string_view message) override {
        // Level and message are joined by a space, which is why the expected low-memory lines
        // begin with "WARNING ".
        lines.push_back(std::string(level) + " " + std::string(message));
    }
    std::vector<std::string> lines;
};

struct Checkpoints : ITestFlightService {
    void passCheckPoint(std::string_view name) override { passed.emplace_back(name); }
    void log(std::string_view) override {}
    std::vector<std::string> passed;
};

struct NewPlayer : IFirstTimeUser {
    // Off by default, so a test that expects the first-time funnel event has to switch it on.
    bool ftue = false;
    bool isFirstTimeUser() const override { return ftue; }
};

struct Viral : IViralService {
    void checkViralRequests(const Value&) override {}
    void setViralTrackingRecords() override {}
    void confirmRequestSent(const Value& info) override { confirmed.push_back(info); }
    std::vector<Value> confirmed;
};

// Wraps a C++ callback as a function value that a signal or popup can carry. Call arguments are
// ignored and the result is an undefined Value. Callbacks here often capture locals by reference,
// so those locals must live until the poll that runs them.
Value function(std::function<void()> body) {
    return Value(std::shared_ptr<HostObject>(std::make_shared<FunctionValue>([body](std::span<const Value>) {
        body();
        return Value();
    })));
}

// The device's alert signals over a scripted presenter, as the device context binds them.
class ApplicationCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag for an alert that is up is static. Without this reset, an alert left open by
        // one test would make the next test's request be dropped.
        DisplayNativeNetworkErrorPopupCommand::resetClassState();
        // The empty owner makes a shared_ptr that points at the fixture's member without owning
        // it, so the injector never deletes alerts.
        root->mapInstance(std::shared_ptr<AlertService>(std::shared_ptr<void>(), &alerts));
        popup = std::make_shared<BaseSignal>("DisplayNativePopupCommandSignal", signal_types::record("NativePopupContent"));
        root->mapInstance<BaseSignal>(popup, "DisplayNativePopupCommandSignal");
        map.mapSignal<DisplayNativePopupCommand>(*popup);
        // The payload is a status number and then the retry function, in the same order in which
        // networkAlert() builds its list.
        networkError = std::make_shared<BaseSignal>("DisplayNativeNetworkErrorPopupSignal", ValueType::int32(),
                                                    signal_types::function());
        map.mapSignal<DisplayNativeNetworkErrorPopupCommand>(*networkError);
    }
    void TearDown() override { DisplayNativeNetworkErrorPopupCommand::resetClassState(); }

    // The single poll brings the alert up. Tests that press a button poll again, so that the
    // callback has surely run before they check it.
    void showPopup(std::shared_ptr<NativePopupContent> content) {
        popup->dispatch(ValueList{Value(std::shared_ptr<HostObject>(std::move(content)))});
        alerts.poll();
    }
    void networkAlert(int status, std::function<void()> retry) {
        networkError->dispatch(ValueList{Value(status), function(std::move(retry))});
        alerts.poll();
    }

    std::shared_ptr<Injector> root = Injector::create();
    NamedSignalCommandMap map{root};
    ScriptedAlertPresenter presenter;
    AlertService alerts{presenter};
    std::shared_ptr<BaseSignal> popup;
    std::shared_ptr<BaseSignal> networkError;
};

TEST_F(ApplicationCommandsTest, a_native_popup_has_a_second_button_only_with_a_second_text) {
    // A missing and an empty second text both give one button. The second callback is set in all
    // three cases, so it is the text that decides.
    struct Case {
        std::optional<std::string> button2;
        std::size_t buttons;
    };
    for (const Case& c : {Case{std::nullopt, 1}, Case{"", 1}, Case{"Later", 2}}) {
        int first = 0, second = 0;
        auto content = std::make_shared<NativePopupContent>();
        content->title = "T";
        content->message = "M";
        content->button1Text = "OK";
        content->button1Callback = function([&] { ++first; });
        content->button2Text = c.button2;
        content->button2Callback = function([&] { ++second; });
        // Scripts a press on the last button before the popup is shown: index 0 with one button,
        // index 1 with two. The counters below then prove that only the pressed button's callback
        // ran.
        presenter.press(c.buttons - 1);
        showPopup(content);
        alerts.poll();
        // The presenter is shared by all passes of the loop, so the newest alert is the last one
        // in its list.
        const NativeAlert& shown = presenter.shown().back();
        EXPECT_EQ(shown.title, "T");
        EXPECT_EQ(shown.message, "M");
        ASSERT_EQ(shown.buttons.size(), c.buttons);
        EXPECT_EQ(shown.buttons[0].label, "OK");
        if (c.buttons == 2) {
            EXPECT_EQ(shown.buttons[1].label, "Later");
        }
        EXPECT_EQ(first, c.buttons == 1 ? 1 : 0);
        EXPECT_EQ(second, c.buttons == 2 ? 1 : 0);
    }
}

TEST_F(ApplicationCommandsTest, one_network_alert_at_a_time_and_gone_only_after_its_retry) {
    int retries = 0;
    int dropped = 0;
    // Status 503 gives the maintenance text, while -1 further down gives the connection text.
    networkAlert(503, [&] {
        ++retries;
        // Still up during the retry: this request and its retry are dropped.
        networkAlert(0, [&] { ++dropped; });
    });
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(presenter.shown()[0].title, "We'll be back soon!");
    EXPECT_EQ(presenter.shown()[0].message, "Servers are under maintenance.");
    networkAlert(0, [&] { ++dropped; });
    EXPECT_EQ(presenter.shown().size(), 1u) << "dropped while the first is up";

    // The press runs the retry, whose own request is refused because the first alert still counts
    // as up. The flag falls only after the retry returns, so one alert has been shown and
    // showing() is false.
    presenter.press(0);
    alerts.poll();
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(presenter.shown().size(), 1u);
    EXPECT_FALSE(DisplayNativeNetworkErrorPopupCommand::showing());

    // The same kind of request that was dropped before now gets through, as nothing is up any
    // more.
    networkAlert(-1, [] {});
    ASSERT_EQ(presenter.shown().size(), 2u);
    EXPECT_EQ(presenter.shown()[1].title, "Connection Error");
    EXPECT_EQ(presenter.shown()[1].message,
              "Unable to reach the server. Please make sure you have a WiFi or Cellular Data connection and try again.");
    ASSERT_EQ(presenter.shown()[1].buttons.size(), 1u);
    EXPECT_EQ(presenter.shown()[1].buttons[0].label, "Retry");
    // Dropped requests are not queued: neither of their retries has run, even after the first
    // alert went away.
    EXPECT_EQ(dropped, 0);
}

TEST_F(ApplicationCommandsTest, a_retry_that_throws_still_takes_the_alert_down) {
    ErrorReportingReset reset;
    auto errors = RecordingErrorReporter::install();
    networkAlert(502, [] { throw std::runtime_error("retry failed"); });
    presenter.press(0);
    alerts.poll();
    EXPECT_FALSE(DisplayNativeNetworkErrorPopupCommand::showing());
    EXPECT_FALSE(errors->uncaught.empty()) << "the error reaches the uncaught-error hook";
    // A second alert can appear only if the flag was cleared in spite of the exception.
    networkAlert(503, [] {});
    EXPECT_EQ(presenter.shown().size(), 2u);
}

TEST(HandleMobileGameInteractiveCommandDevice, the_first_dispatch_hides_the_indicator_and_records_the_first_time_funnel) {
    // The error manager and the progress tracker are process-wide, so the test starts from fresh
    // ones and clears both again at its end.
    ErrorManager::setCurrent(std::make_shared<ErrorManager>());
    PreloaderProgressTracker::instance().reset();
    auto root = Injector::create();
    NamedSignalCommandMap map{root};
    auto stats = std::make_shared<Samples>();
    auto checkpoints = std::make_shared<Checkpoints>();
    auto player = std::make_shared<NewPlayer>();
    player->ftue = true;
    root->mapInstance<IStatsController>(stats);
    root->mapInstance<ITestFlightService>(checkpoints);
    root->mapInstance<IFirstTimeUser>(player);
    // The signal comes from the map, so the command dispatches on the very instance that this
    // listener is attached to.
    auto indicator = map.instanceFor<ActivityIndicatorSignal>();
    std::vector<ValueList> shown;
    auto listening = indicator->add([&](const ValueList& v) { shown.push_back(v); });
    auto interactive = map.mapSignalClass<BaseSignal, HandleMobileGameInteractiveCommand>("GameInteractiveSignal");

    // The command acts on the first dispatch only. Every count below is that of a single run: one
    // indicator call, one checkpoint, one progress step and two events.
    interactive->dispatch();
    interactive->dispatch();

    EXPECT_TRUE(ErrorManager::current().isInteractive());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0][0].asBool(), false);
    // The indicator signal carries a visibility flag and a point; hiding sends false with the
    // point 0, 0.
    const auto point = shown[0][1].asObject();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->get("x").asNumber(), 0);
    EXPECT_EQ(point->get("y").asNumber(), 0);
    EXPECT_EQ(checkpoints->passed, std::vector<std::string>{"gameInteractive"});
    EXPECT_EQ(PreloaderProgressTracker::instance().currentProgress(), 1);
    // The load event comes first, and the funnel event follows because the player is marked as a
    // first-time user. Both carry the same elapsed time.
    ASSERT_EQ(stats->events.size(), 2u);
    EXPECT_EQ(stats->events[0].counter, Counter("Load", "interactive"));
    EXPECT_EQ(stats->events[0].value, 4321);
    EXPECT_EQ(stats->events[0].sampleRate, 1);
    EXPECT_EQ(stats->events[1].counter, Counter("Funnel", "ftue", "app_interactive"));
    EXPECT_EQ(stats->events[1].value, 4321);

    PreloaderProgressTracker::instance().reset();
    ErrorManager::setCurrent(nullptr);
}

TEST(LowMemoryCommandTest, records_the_amount_and_warns_in_megabytes) {
    // The amount arrives as a string of bytes and is recorded in bytes, but the warning divides by
    // 1048576: 104857600 gives 100. Amounts of three digits show no decimal, while smaller ones
    // show one, as in 50.0 MB.
    struct Case {
        const char* amount;
        double value;
        const char* warning;
    };
    const Case cases[] = {
        {"104857600", 104857600, "WARNING Low Memory Warning! - Mem: 100 MB"},
        {"1048576", 1048576, "WARNING Low Memory Warning! - Mem: 1.0 MB"},
        {"52428800", 52428800, "WARNING Low Memory Warning! - Mem: 50.0 MB"},
        {"209715200", 209715200, "WARNING Low Memory Warning! - Mem: 200 MB"},
    };
    // The device string is global and becomes the last part of the counter, so it is put back to
    // "web" after the loop.
    GraphicsUtil::setDeviceString("Acme x1");
    for (const Case& c : cases) {
        auto root = Injector::create();
        NamedSignalCommandMap map{root};
        auto stats = std::make_shared<Samples>();
        auto console = std::make_shared<Console>();
        root->mapInstance<IStatsController>(stats);
        root->mapInstance<ConsoleModel>(console);
        map.mapSignalClass<LowMemorySignal, LowMemoryCommand>()->dispatch(Value(c.amount));
        ASSERT_EQ(stats->events.size(), 1u) << c.amount;
        EXPECT_EQ(stats->events[0].counter, Counter("LowMemory", "DeviceWarning", "device", "Acme x1"));
        EXPECT_EQ(stats->events[0].value, c.value);
        EXPECT_EQ(console->lines, std::vector<std::string>{c.warning});
    }
    GraphicsUtil::setDeviceString("web");
}

TEST(DisplayMessageBoxCommandTest, a_box_goes_on_popup_unless_one_is_there) {
    auto root = Injector::create();
    NamedSignalCommandMap map{root};
    auto layers = std::make_shared<ViewLayerManager>();
    layers->addLayer("popup");
    auto factories = std::make_shared<DisplayFactories>();
    std::vector<std::string> titles;
    factories->add("MessageBoxView", [&](Injector&, const Value& data) {
        auto box = std::make_shared<Sprite>();
        box->setName("MessageBox");
        // A title is noted only when a view is really built, so the list tells which requests
        // reached the factory.
        titles.push_back(data.asHost<MessageBoxData>()->title);
        return std::static_pointer_cast<DisplayObject>(box);
    });
    root->mapInstance(layers);
    root->mapInstance(factories);
    auto signal = map.mapSignalClass<DisplayMessageBoxSignal, DisplayMessageBoxCommand>();
    auto box = [](std::string title) {
        auto data = std::make_shared<MessageBoxData>();
        data->title = std::move(title);
        return Value(std::shared_ptr<HostObject>(data));
    };
    signal->dispatch(box("first"));
    // The first box is still on the layer, so this request ends before a view is made and its
    // title never enters the list.
    signal->dispatch(box("second"));
    EXPECT_EQ(titles, std::vector<std::string>{"first"});
    EXPECT_EQ(layers->getLayer("popup")->numChildren(), 1);

    // The layer is emptied so that the third request is not turned away for a box already there.
    // It then meets a fresh DisplayFactories with nothing registered, which must give one error
    // report and leave the layer empty.
    layers->layerRemoveChildren("popup");
    ErrorReportingReset reset;
    auto errors = RecordingErrorReporter::install();
    factories = std::make_shared<DisplayFactories>();
    root->mapInstance(factories);
    signal->dispatch(box("third"));
    EXPECT_EQ(layers->getLayer("popup")->numChildren(), 0);
    ASSERT_EQ(errors->reports.size(), 1u) << "no screen class to show it with";
}

TEST(RecordRequestSentCommandTest, the_record_goes_to_the_viral_service) {
    auto root = Injector::create();
    NamedSignalCommandMap map{root};
    auto viral = std::make_shared<Viral>();
    root->mapInstance<IViralService>(viral);
    auto info = Object::make("RequestSentInfo");
    info->set("requestId", Value("r1"));
    map.mapSignalClass<ViralServiceRequestSentSignal, RecordRequestSentCommand>("viral_request_result")->dispatch(Value(info));
    ASSERT_EQ(viral->confirmed.size(), 1u);
    // This compares object identity: the service must receive the very record that was dispatched,
    // not a copy with equal fields.
    EXPECT_EQ(viral->confirmed[0].asObject(), info);
}

TEST(DisplayFacebookAppPermissionErrorPopupTest, assembles_the_three_ui_texts) {
    // The command runs without an injector or a signal, since it only puts its content together
    // from translated texts.
    DisplayFacebookAppPermissionErrorPopup command;
    command.execute();
    ASSERT_TRUE(command.content());
    // Until the "UI" bundle is registered a text shows as "NB:" and its bundle and key.
    EXPECT_EQ(command.content()->title, "NB:UI.facebookAppPermissionTitle");
    EXPECT_EQ(command.content()->message, "NB:UI.facebookAppPermissionBody");
    EXPECT_EQ(command.content()->button, "NB:UI.generic_ok");
}

}  // namespace
}  // namespace lumi
