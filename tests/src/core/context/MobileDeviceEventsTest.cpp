/*
 * Drives the device context's event handlers by hand and checks what they leave behind: steps
 * placed in the hidden layer, counters, volume, claimed tickets, injected values and alerts.
 * startDevice builds the context over fakes that are mapped during its startup steps; tests then
 * call a handler, move the fake clock and run frames where an effect is deferred. Two pieces of
 * process-wide state shape the results. The game-has-initialized flag separates a return before
 * the first login from a later one, and the SingleInstanceProcess state tells whether a session
 * step is alive, which holds back another refresh or restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/controller/IStatsController.h"
#include "core/model/DeepLinkData.h"
#include "core/model/NativePopupContent.h"
#include "core/model/PushNotificationData.h"
#include "core/process/SingleInstanceProcess.h"
#include "core/service/IDeepLinkService.h"
#include "core/service/IPlayerSession.h"
#include "core/service/IPushNotificationService.h"
#include "core/service/ISoundManager.h"
#include "core/signals/BaseSignal.h"
#include "core/util/FPSTracker.h"
#include "platform/device/IProcessLauncher.h"
#include "platform/device/SystemBrowser.h"
#include "platform/native/firebase/FakeFirebase.h"
#include "platform/tween/TweenClock.h"
#include "src/core/context/GameContextFixture.h"

namespace lumi {
namespace {

// The device context with its event handlers reachable by the test.
class DeviceContext : public MobileSceneGameContext {
public:
    using MobileSceneGameContext::MobileSceneGameContext;
    using MobileSceneGameContext::onAppActivated;
    using MobileSceneGameContext::onAppDeactivated;
    using MobileSceneGameContext::onNetworkError;
    using MobileSceneGameContext::onUnauthorized;
    using MobileSceneGameContext::onVersionUpdate;
};

class Samples : public IStatsController {
public:
    void event(const Counter& counter, double, double, bool, double) override { counters.push_back(counter); }
    double elapsedSinceLaunch() const override { return 0; }
    void setStartTime(double) override {}
    double latency() const override { return 0; }
    std::vector<Counter> counters;
};

class Sounds : public ISoundManager {
public:
    void setSoundVolume(double) override {}
    void setMusicVolume(double) override {}
    double masterVolume() const override { return master; }
    void setMasterVolume(double v) override { master = v; }
    void stopMusic() override {}
    std::shared_ptr<IMiniSoundManager> getMiniSoundManager(std::string_view) override { return nullptr; }
    void removeMiniSoundManager(std::string_view) override {}
    // Neither 0 nor 1, so a muted and a restored volume can both be told apart from a plain off or
    // full.
    double master = 0.8;
};

class Session : public IPlayerSession {
public:
    bool isLoggedIn() const override { return loggedIn; }
    void claimRewardTicket(const std::string& id) override { claimed.push_back(id); }
    bool loggedIn = false;
    std::vector<std::string> claimed;
};

// Hands over the data it is given when asked.
class Links : public IDeepLinkService, public IPushNotificationService {
public:
    // One override serves both interfaces, so a single object mapped as both services counts two
    // inits.
    void init() override { ++inits; }
    // Calls back before returning, and not at all without data. The pointer is shared with the
    // test, so a change the context makes to the data is visible there.
    void getDeepLinkData(IDeepLinkService::DataCallback callback) override {
        if (deepLink) callback(deepLink);
    }
    void setDeepLinkData(const std::string&) override {}
    void reportToken() override {}
    void getPushData(IPushNotificationService::DataCallback callback) override {
        if (push) callback(push);
    }
    bool canSend() const override { return false; }
    bool canOpenSettings() const override { return false; }
    void openSettings() override {}
    std::shared_ptr<DeepLinkData> deepLink;
    std::shared_ptr<PushNotificationData> push;
    int inits = 0;
};

class Launches : public IProcessLauncher {
public:
    bool launch(const std::vector<std::string>& argv) override {
        // The address is taken to be the last argument, so argv must not be empty.
        opened.push_back(argv.back());
        return true;
    }
    std::vector<std::string> opened;
};

class StepOfKind : public SingleInstanceProcess {
public:
    // The kind serves as the single-instance key and as the display name, which is what
    // hiddenNames reads back.
    explicit StepOfKind(std::string kind) : SingleInstanceProcess(kind) { setName(kind); }

protected:
    // Does nothing, so a placed step is not ended from here and stays until a test removes it.
    void onLiveReady() override {}
};

class MobileDeviceEventsTest : public GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        SingleInstanceProcess::resetClassState();
    }
    void TearDown() override {
        device = nullptr;
        GameContextFixture::TearDown();
        SingleInstanceProcess::resetClassState();
    }

    DeviceContext& startDevice() {
        // A test may start several contexts. The old one is released before its root leaves the
        // stage, and the new one gets a fresh root of the same size with nothing left in it.
        if (context) {
            context.reset();
            root->removeFromParent();
            root = std::make_shared<ui::LayoutGroup>();
            root->setSize(800, 600);
            root->setLayout(std::make_shared<ui::AnchorLayout>());
            stage->addChild(root);
        }
        Object values = configuration();
        values.set("appId", Value("123"));
        values.set("appStoreUrl", Value("https://store.test/app"));
        auto made = SceneGameContext::create<DeviceContext>(root, deviceRuntime(), false, std::move(values));
        made->addStepBinder("mobileStartup4", [this](SceneGameContext& c) {
            c.injector()->mapInstance<INetworkMonitor>(monitor);
        });
        made->addStepBinder("startup0", [this](SceneGameContext& c) {
            Injector& in = *c.injector();
            in.mapInstance<IStatsController>(stats);
            in.mapInstance<ISoundManager>(sounds);
            in.mapInstance<IPlayerSession>(session);
            in.mapInstance<IDeepLinkService>(links);
            in.mapInstance<IPushNotificationService>(links);
            auto factories = in.get<DisplayFactories>();
            for (const char* kind : {"GameStart", "GameRestart", "TryRefresh"}) {
                // kind is captured by value and points at a string literal, so the factory may run
                // long after the loop has ended.
                factories->add(kind, [kind](Injector& injector, const Value&) {
                    auto step = std::make_shared<StepOfKind>(kind);
                    injector.injectInto(*step);
                    return std::static_pointer_cast<DisplayObject>(step);
                });
            }
        });
        for (const auto& binder : stageBinders) made->addStepBinder("startup0", binder);
        context = made;
        device = made.get();
        made->startup();
        frame();
        frame();
        return *made;
    }
    ContextRuntime deviceRuntime() {
        ContextRuntime r = runtime();
        r.browser = &browser;
        return r;
    }
    std::vector<std::string> hiddenNames() {
        std::vector<std::string> names;
        for (int i = 0; i < hidden()->numChildren(); ++i) names.push_back(hidden()->getChildAt(i)->name());
        return names;
    }
    int count(const Counter& counter) const { return static_cast<int>(std::count(stats->counters.begin(), stats->counters.end(), counter)); }
    Value named(const char* name) { return context->injector()->value(name); }

    std::shared_ptr<Samples> stats = std::make_shared<Samples>();
    std::shared_ptr<Sounds> sounds = std::make_shared<Sounds>();
    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::shared_ptr<Links> links = std::make_shared<Links>();
    Launches launcher;
    SystemBrowser browser{launcher};
    DeviceContext* device = nullptr;
    // More bindings of the step before the service hooks.
    std::vector<SceneGameContext::StepBinder> stageBinders;
};

TEST_F(MobileDeviceEventsTest, a_return_places_a_refresh_or_a_restart_by_the_length_of_the_absence) {
    struct Case {
        int64_t absence;
        std::vector<std::string> placed;
    };
    // Times are in milliseconds and each limit belongs to the longer absence: 9,999 does nothing,
    // 10,000 (ten seconds) refreshes, 28,799,999 still refreshes and 28,800,000 (eight hours)
    // restarts.
    const Case cases[] = {
        {9'999, {}},
        {10'000, {"TryRefresh"}},
        {28'799'999, {"TryRefresh"}},
        {28'800'000, {"GameRestart"}},
    };
    startDevice();
    // Without this flag a return changes just the idle mode and the tween clock, and no case would
    // place a step.
    SlotsSceneGameContext::setGameHasInitialized(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.absence);
        device->onAppDeactivated();
        clock.advance(c.absence);
        device->onAppActivated();
        EXPECT_EQ(hiddenNames(), c.placed);
        EXPECT_EQ(idleMode.idleMode(), IdleMode::KeepAwake);
        // The step just placed would count as running and hold back the next case, so both the
        // layer and the class state are emptied.
        context->injector()->get<ViewLayerManager>()->layerRemoveChildren("hidden", 0, -1, Dispose::Yes);
        SingleInstanceProcess::resetClassState();
    }
    EXPECT_EQ(count(Counter("Client", "backgrounded")), 4);
    EXPECT_EQ(count(Counter("Client", "foregrounded")), 4);
}

TEST_F(MobileDeviceEventsTest, a_return_while_a_session_step_runs_places_nothing_but_still_records_and_restores) {
    startDevice();
    SlotsSceneGameContext::setGameHasInitialized(true);
    // Never added to a layer, so the hidden layer stays empty and the context has to learn of the
    // step from the single-instance state.
    auto relogin = std::make_shared<StepOfKind>("TryRelogin");
    context->injector()->injectInto(*relogin);
    sounds->master = 0.8;
    device->onAppDeactivated();
    EXPECT_EQ(sounds->master, 0) << "muted on this platform";
    // Eight hours would place a GameRestart if no step were running.
    clock.advance(28'800'000);
    device->onAppActivated();
    EXPECT_TRUE(hiddenNames().empty());
    EXPECT_EQ(sounds->master, 0.8);
    EXPECT_EQ(count(Counter("Client", "foregrounded")), 1);
}

TEST_F(MobileDeviceEventsTest, before_the_first_login_only_the_idle_mode_and_the_tween_clock_change) {
    startDevice();
    int backgrounded = 0, foregrounded = 0;
    auto b = context->injector()->get<BaseSignal>("AppBackgroundedSignal")->add([&](const ValueList&) { ++backgrounded; });
    auto f = context->injector()->get<BaseSignal>("AppForegroundedSignal")->add([&](const ValueList&) { ++foregrounded; });
    device->onAppDeactivated();
    EXPECT_EQ(idleMode.idleMode(), IdleMode::Normal);
    const double tweens = TweenClock::global().time();
    clock.advance(30'000'000);
    device->onAppActivated();
    frame();
    EXPECT_EQ(idleMode.idleMode(), IdleMode::KeepAwake);
    // 30,000,000 ms are 30,000 s. The match is exact, with no room for the 1/60 s that frame()
    // adds to the main clock, so the catch-up is the absence alone.
    EXPECT_DOUBLE_EQ(TweenClock::global().time() - tweens, 30'000) << "caught up at once";
    EXPECT_TRUE(hiddenNames().empty());
    EXPECT_TRUE(stats->counters.empty());
    EXPECT_EQ(sounds->master, 0.8);
    EXPECT_EQ(backgrounded + foregrounded, 0);
}

TEST_F(MobileDeviceEventsTest, the_first_return_counts_as_no_absence_and_signals_come_at_once_and_next_frame) {
    startDevice();
    SlotsSceneGameContext::setGameHasInitialized(true);
    int backgrounded = 0, foregrounded = 0;
    auto b = context->injector()->get<BaseSignal>("AppBackgroundedSignal")->add([&](const ValueList&) { ++backgrounded; });
    auto f = context->injector()->get<BaseSignal>("AppForegroundedSignal")->add([&](const ValueList&) { ++foregrounded; });
    device->onAppActivated();
    EXPECT_TRUE(hiddenNames().empty()) << "no recorded deactivation";
    // The foreground signal waits for the next frame, while the background one at the end arrives
    // before onAppDeactivated returns.
    EXPECT_EQ(foregrounded, 0);
    frame();
    EXPECT_EQ(foregrounded, 1);
    device->onAppDeactivated();
    EXPECT_EQ(backgrounded, 1);
}

TEST_F(MobileDeviceEventsTest, a_logged_in_return_claims_unrewarded_link_and_push_tickets_once) {
    startDevice();
    SlotsSceneGameContext::setGameHasInitialized(true);
    EXPECT_EQ(links->inits, 2) << "both services made and started by their hooks";
    // The link ticket D1 is still unrewarded, while the push ticket P1 is already marked as
    // rewarded and is therefore passed over.
    links->deepLink = std::make_shared<DeepLinkData>(DeepLinkData{"D1", std::nullopt, false});
    links->push = std::make_shared<PushNotificationData>(PushNotificationData{"P1", std::nullopt, true});
    device->onAppActivated();
    // The return without a login leaves D1 unmarked. The first return after the login claims it
    // and sets hasBeenRewarded, which makes the second one skip it.
    EXPECT_TRUE(session->claimed.empty()) << "nobody logged in";
    session->loggedIn = true;
    device->onAppActivated();
    device->onAppActivated();
    EXPECT_EQ(session->claimed, std::vector<std::string>{"D1"});
    EXPECT_TRUE(links->deepLink->hasBeenRewarded);
}

TEST_F(MobileDeviceEventsTest, the_firebase_hook_sets_the_link_scheme_and_starts_firebase_where_supported) {
    auto pump = std::make_shared<NativePump>();
    for (const bool supported : {true, false}) {
        auto firebase = std::make_shared<FakeFirebase>(NativeWiring{pump, [](const NativeProblem&) {}});
        firebase->setSupported(supported);
        // startDevice is about to release the context this points to.
        device = nullptr;
        stageBinders.push_back([firebase](SceneGameContext& c) {
            c.injector()->mapInstance<IFirebase>(firebase);
            c.injector()->mapValue("deepLinkUrlScheme", Value("lumivane"));
        });
        startDevice();
        // Otherwise the second round would also bind the first round's fake.
        stageBinders.clear();
        ASSERT_TRUE(firebase->calls().last("setDynamicLinkUrlScheme"));
        // The scheme is set in both rounds; support decides just whether initialiseFirebase is
        // called.
        EXPECT_EQ(firebase->calls().last("setDynamicLinkUrlScheme")->args, std::vector<std::string>{"lumivane"});
        EXPECT_EQ(firebase->calls().count("initialiseFirebase"), supported ? 1u : 0u);
    }
}

TEST_F(MobileDeviceEventsTest, opened_links) {
    struct Case {
        const char* reason;
        std::string address;
        const char* kxSrc;     // bound afterwards, or none
        const char* ticketId;  // bound afterwards, or none
    };
    // A link is read when the reason is openUrl; the same address under another reason binds
    // nothing. The third row, where the fb123 text comes after another address, binds nothing
    // either, and neither do parameters without a value. A ticketId taken straight from the
    // address is kept as written, so A%2542 comes out undecoded.
    const Case cases[] = {
        {"openUrl", "fb123://applinks?kxSrc=mail&ticketId=T1", "mail", "T1"},
        {"other", "fb123://applinks?kxSrc=mail&ticketId=T1", nullptr, nullptr},
        {"openUrl", "https://x.test/?fb123://applinks&ticketId=T1", nullptr, nullptr},
        {"openUrl", "fb123://applinks?kxSrc=&ticketId=", nullptr, nullptr},
        {"openUrl", "fb123://applinks?target_url=https%3A%2F%2Fg.test%2F%3FticketId%3DT2&al_applink_data=x&ticketId=T9",
         nullptr, "T2"},
        {"openUrl",
         "fb123://applinks?al_applink_data=%7B%22target_url%22%3A%22https%3A%2F%2Fg.test%2F%3FkxSrc%3Dad%26ticketId%3DT3%22%7D",
         "ad", "T3"},
        {"openUrl", "fb123://applinks?ticketId=A%2542", nullptr, "A%2542"},
    };
    // A nested address wins over the outer parameters: in row five target_url decodes to an
    // address carrying ticketId=T2, so T2 is bound and not T9. Row six goes one level deeper:
    // al_applink_data decodes to JSON whose target_url carries kxSrc=ad and ticketId=T3, and both
    // are bound.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Starts a new context for each case, so a value bound by the previous one cannot satisfy
        // this one.
        startDevice();
        device->onInvoke(c.reason, {c.address});
        const Value kx = context->injector()->hasValue("kxSrc") ? named("kxSrc") : Value();
        const Value ticket = context->injector()->hasValue("ticketId") ? named("ticketId") : Value();
        if (c.kxSrc) {
            EXPECT_EQ(kx.asString().value_or("<none>"), c.kxSrc);
        } else {
            EXPECT_TRUE(kx.isNullish());
        }
        if (c.ticketId) {
            EXPECT_EQ(ticket.asString().value_or("<none>"), c.ticketId);
        } else {
            EXPECT_TRUE(ticket.isNullish());
        }
    }
}

TEST_F(MobileDeviceEventsTest, a_ticket_is_claimed_at_once_when_logged_in_and_else_replaces_the_stored_one) {
    startDevice();
    device->onInvoke("openUrl", {"fb123://applinks?ticketId=T1"});
    device->onInvoke("openUrl", {"fb123://applinks?ticketId=T2"});
    // T2 has overwritten T1, as one ticket is stored at a time. T3 comes after the login, goes to
    // the session and leaves T2 where it was.
    EXPECT_EQ(named("ticketId").asString().value_or(""), "T2");
    session->loggedIn = true;
    device->onInvoke("openUrl", {"fb123://applinks?ticketId=T3"});
    EXPECT_EQ(session->claimed, std::vector<std::string>{"T3"});
    EXPECT_EQ(named("ticketId").asString().value_or(""), "T2") << "a claimed ticket is not stored";
}

TEST_F(MobileDeviceEventsTest, unreadable_link_data_is_dropped_and_reported) {
    // The first decodes to text that is not valid JSON, the second to a valid object that has
    // other but no target_url.
    for (const char* data : {"%7Bnot%20json", "%7B%22other%22%3A1%7D"}) {
        SCOPED_TRACE(data);
        ErrorReportingReset reset;
        auto errors = RecordingErrorReporter::install();
        startDevice();
        device->onInvoke("openUrl", {std::string("fb123://applinks?ticketId=T0&al_applink_data=") + data});
        // T0 stands beside the bad data in the same address and is still not bound: the failure
        // drops the whole link.
        EXPECT_FALSE(context->injector()->hasValue("ticketId"));
        EXPECT_EQ(errors->uncaught.size(), 1u);
    }
}

TEST_F(MobileDeviceEventsTest, a_final_failure_restarts_unless_a_session_step_runs) {
    startDevice();
    device->onNetworkError();
    EXPECT_EQ(hiddenNames(), std::vector<std::string>{"GameRestart"});
    // The restart placed above is alive, so both later failures find a step running and add
    // nothing. The initialized flag is not set in this test, so these handlers work before the
    // first login too.
    device->onUnauthorized();
    device->onNetworkError();
    EXPECT_EQ(hiddenNames(), std::vector<std::string>{"GameRestart"}) << "one restart while one lives";
    EXPECT_TRUE(presenter.shown().empty()) << "nothing is shown";
}

TEST_F(MobileDeviceEventsTest, the_update_alert_opens_the_store_and_comes_back) {
    startDevice();
    int spinners = 0;
    auto s = context->injector()->get<BaseSignal>("ShowSpinnerSignal")->add([&](const ValueList&) { ++spinners; });
    device->onVersionUpdate();
    EXPECT_EQ(spinners, 1);
    // The spinner signal has already come by now, without a poll; the alert is looked for after
    // the service has had its turn.
    alerts.poll();
    ASSERT_EQ(presenter.shown().size(), 1u);
    const NativeAlert& alert = presenter.shown()[0];
    EXPECT_EQ(alert.title, "Update");
    EXPECT_EQ(alert.message, "A new version of Lumivane Slots is available! Get the update from the App Store now!");
    ASSERT_EQ(alert.buttons.size(), 1u);
    EXPECT_EQ(alert.buttons[0].label, "Get Update");
    presenter.press(0);
    // Within these two polls the press opens the appStoreUrl that startDevice configured and the
    // alert is put up again, so the update prompt does not go away.
    alerts.poll();
    alerts.poll();
    EXPECT_EQ(launcher.opened, std::vector<std::string>{"https://store.test/app"});
    EXPECT_EQ(presenter.shown().size(), 2u) << "shown again";
}

TEST_F(MobileDeviceEventsTest, init_puts_the_frame_rate_tracker_above_the_layers) {
    startDevice();
    // The last child is drawn on top, so the tracker lies over the layers, and floater is the one
    // directly below it.
    auto top = root->getChildAt(root->numChildren() - 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<FPSTracker>(top));
    EXPECT_EQ(root->getChildAt(root->numChildren() - 2)->name(), "floater");
}

}  // namespace
}  // namespace lumi
