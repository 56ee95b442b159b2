/*
 * Checks what addServerStartupBindings adds to a scene context: which objects each numbered
 * startup step binds, and that the bindings are shared and wired to each other. A test prepares
 * the runtime, launch parameters or earlier mappings, calls startup(), and lets frames run the
 * steps. It then reads the injector. One frame covers the steps before the last, and startup13
 * needs a second. Several bindings also reach process-wide state, such as the serialization
 * context and the current error manager, which has to be put back afterwards.
 */
#include "server/context/ServerStartupBindings.h"

#include "src/core/context/SceneGameContextFixture.h"

#include "core/error/ErrorManager.h"
#include "core/error/ErrorManagerReporter.h"
#include "server/context/PlayerModelReportContext.h"
#include "core/model/DelayedEventsModel.h"
#include "core/model/PlayerEventModel.h"
#include "core/signals/ViralServiceSignal.h"
#include "server/dataModel/event/PendingRewardNotification.h"
#include "server/model/PlayerModel.h"
#include "support/FakeErrorReportPoster.h"
#include "core/error/IClientErrorReporter.h"
#include "core/record/ClassRegistry.h"
#include "platform/app/Application.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/locale/IcuLocaleFormatter.h"
#include "platform/time/WallClockTimers.h"
#include "server/service/ServiceSignals.h"
#include "server/util/ApplicationActivationGate.h"
#include "server/context/MapperTimers.h"
#include "server/controller/StatsController.h"
#include "server/dataModel/Response.h"
#include "server/dataModel/spec/GameSpecs.h"
#include "server/model/ExperimentModel.h"
#include "server/model/ICookieModel.h"
#include "server/model/NullCookieModel.h"
#include "server/model/User.h"
#include "server/service/LoginDataParser.h"
#include "server/model/LoginModel.h"
#include "server/processes/RestartSchedule.h"
#include "server/service/AssetUrlBuilder.h"
#include "server/service/ServerUrlBuilder.h"
#include "server/serialization/SerializationContext.h"

namespace lumi {
namespace {

class ServerStartupBindingsTest : public SceneGameContextTest {
protected:
    void TearDown() override {
        // The first startup step points the shared serialization context at objects of this test's
        // context, so it is cleared before the base fixture tears down.
        SerializationContext::shared().reset();
        SceneGameContextTest::TearDown();
    }
    // Adds the server's binders before startup(), which has to be left to the caller: launch
    // parameters and further step binders must be in place before the steps run.
    DeviceLikeContext& makeWithServer() {
        auto& c = make();
        addServerStartupBindings(c);
        return c;
    }
};

TEST_F(ServerStartupBindingsTest, the_steps_bind_the_cookie_store_url_builders_parser_user_and_specs) {
    auto& c = makeWithServer();
    c.launchParameters()->set("asset_urls", Value("https://a1/ https://a2/"));
    // Starts as true so that a probe that never ran fails the check below instead of passing it.
    bool urlBuildersAtStep1 = true;
    c.addStepBinder("startup1", [&](SceneGameContext& ctx) {
        urlBuildersAtStep1 = ctx.injector()->hasMapping<IUrlBuilder>("serverUrlBuilder");
    });
    c.startup();
    frame();
    auto& in = *c.injector();
    EXPECT_FALSE(urlBuildersAtStep1);
    EXPECT_TRUE(std::dynamic_pointer_cast<NullCookieModel>(in.get<ICookieModel>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<ServerUrlBuilder>(in.get<IUrlBuilder>("serverUrlBuilder")));
    auto assets = std::dynamic_pointer_cast<AssetUrlBuilder>(in.get<IUrlBuilder>("assetUrlBuilder"));
    ASSERT_TRUE(assets);
    EXPECT_EQ(assets->assetUrls(), "https://a1/ https://a2/");
    auto login = in.get<LoginModel>();
    ASSERT_TRUE(login) << "bound for the server URL builder when nothing else bound one";
    login->serverUrl = "https://game.example/";
    EXPECT_EQ(in.get<IUrlBuilder>("serverUrlBuilder")->buildUrl("mobileversion"), "https://game.example/mobileversion");
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginDataParser>(in.get<IDataParser>("LoginDataParser")));
    EXPECT_TRUE(in.get<User>());
    EXPECT_TRUE(std::dynamic_pointer_cast<GameSpecs>(in.get<IGameSpecs>()));
    // Two lookups must give the same pointer, so the cookie store is one shared instance and not
    // made per request.
    EXPECT_EQ(in.get<ICookieModel>(), in.get<ICookieModel>());
}

TEST_F(ServerStartupBindingsTest, the_server_url_builder_puts_the_session_id_into_addresses_only_when_told_to) {
    struct Case {
        Value append;  // undefined: not bound
        const char* url;
    };
    // Unbound and false must give the same plain address. Only true appends the id, so
    // "mobileversion" becomes "mobileversion;jsessionid=ABC" for the session ABC.
    const Case cases[] = {
        {Value(), "https://game.example/mobileversion"},
        {Value(false), "https://game.example/mobileversion"},
        {Value(true), "https://game.example/mobileversion;jsessionid=ABC"},
    };
    for (const Case& k : cases) {
        auto& c = makeWithServer();
        c.launchParameters()->set("session_id", Value("ABC"));
        if (!k.append.isUndefined()) {
            // Bound in step 1 because the URL builders are not there yet at that point, so the
            // flag exists by the time the server URL builder is made.
            c.addStepBinder("startup1", [&](SceneGameContext& ctx) { ctx.injector()->mapValue("appendSessionId", k.append); });
        }
        c.startup();
        frame();
        auto& in = *c.injector();
        auto builder = in.get<IUrlBuilder>("serverUrlBuilder");
        ASSERT_TRUE(builder);
        // The address is set after the builder was fetched, so the builder has to read it from the
        // shared LoginModel while building a URL and not keep a copy from its creation.
        in.get<LoginModel>()->serverUrl = "https://game.example/";
        EXPECT_EQ(builder->buildUrl("mobileversion"), k.url);
    }
}

TEST_F(ServerStartupBindingsTest, startup13_adds_the_launch_tags_to_the_experiment_model) {
    struct Case {
        const char* label;
        std::optional<std::string> tags;
        std::vector<std::string> expected;
    };
    // The launch entry is split at the comma and joined with the tag the model already holds, and
    // the result is sorted: b.v2 and a.v1 added to z.v0 give a.v1, b.v2, z.v0. Without an entry
    // the model keeps just its own tag.
    const std::vector<Case> cases{
        {"two tags", "exp.b.v2,exp.a.v1", {"exp.a.v1", "exp.b.v2", "exp.z.v0"}},
        {"no entry", std::nullopt, {"exp.z.v0"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        // Each row gets its own root and context, so the tags and mappings of one row cannot reach
        // the next.
        auto freshRoot = std::make_shared<ui::LayoutGroup>();
        stage->addChild(freshRoot);
        auto c = std::make_shared<DeviceLikeContext>(freshRoot, runtime(), false);
        addServerStartupBindings(*c);
        auto experiments = std::make_shared<ExperimentModel>();
        experiments->setTags({"exp.z.v0"});
        // Mapped before startup so that the steps work on this very instance, which the test can
        // then watch from outside.
        c->injector()->mapInstance(experiments);
        if (row.tags) c->launchParameters()->set("tags", Value(*row.tags));
        c->startup();
        frame();
        EXPECT_EQ(experiments->tags(), std::vector<std::string>{"exp.z.v0"}) << "not before the last step";
        // The first frame stops short of startup13; this one runs it and the tags arrive.
        frame();
        EXPECT_EQ(experiments->tags(), row.expected);
        freshRoot->removeFromParent();
    }
}

TEST_F(ServerStartupBindingsTest, step1_binds_the_locale_formatter_that_experiment_tags_sort_by) {
    auto& c = makeWithServer();
    c.startup();
    frame();
    auto& in = *c.injector();
    ASSERT_TRUE(in.get<ILocaleFormatter>());
    // The injector builds the model, so the model gets the formatter that step 1 bound. A model
    // made with plain new would not show that link.
    auto experiments = in.instantiate<ExperimentModel>();
    experiments->setTags({"exp.B.v1", "exp.a.v1", "exp.b.v1"});
    // The order is a, b, B, as a locale sorts. Comparing bytes would put exp.B.v1 first, because
    // 'B' is 66 and 'a' is 97.
    EXPECT_EQ(experiments->tags(), (std::vector<std::string>{"exp.a.v1", "exp.b.v1", "exp.B.v1"}));

    auto own = std::make_shared<IcuLocaleFormatter>("de_DE");
    auto freshRoot = std::make_shared<ui::LayoutGroup>();
    stage->addChild(freshRoot);
    auto other = std::make_shared<DeviceLikeContext>(freshRoot, runtime(), false);
    addServerStartupBindings(*other);
    // This mapping is in place before startup, so step 1 has to look for an existing formatter
    // before binding its own.
    other->injector()->mapInstance<ILocaleFormatter>(own);
    other->startup();
    frame();
    EXPECT_EQ(other->injector()->get<ILocaleFormatter>(), own) << "a formatter bound before stays";
    freshRoot->removeFromParent();
}

TEST_F(ServerStartupBindingsTest, the_first_step_gives_error_reports_the_players_game_and_the_versions) {
    auto manager = std::make_shared<ErrorManager>();
    auto poster = std::make_shared<testing::FakeErrorReportPoster>();
    manager->setReportURL("https://game.test/common/reportError");
    manager->setPoster(poster);
    // Made current before the context starts, so that the first step attaches the report context
    // to this manager and its fake poster.
    ErrorManager::setCurrent(manager);
    auto& c = makeWithServer();
    c.launchParameters()->set("app_version", Value("2.4.1"));
    c.startup();
    frame();
    ASSERT_TRUE(std::dynamic_pointer_cast<PlayerModelReportContext>(c.injector()->get<IErrorReportContext>()));
    // The model is created after startup and never mapped. The report context finds it when the
    // report is written, so the order of login and startup does not matter to it.
    auto model = std::make_shared<PlayerModel>();
    model->inGame = std::make_shared<GameReference>(GameReference::SLOTS_SPEC, 900, 12);
    manager->reportClientError("Boom", std::nullopt, std::string_view("at somewhere"), std::nullopt);
    ASSERT_EQ(poster->sent.size(), 1u);
    // The reference holds two different numbers, 900 and 12. The report must carry the last
    // argument, 12, so a mix-up of the two would show.
    EXPECT_EQ(poster->field(0, "game_spec_id"), "12");
    const auto& headers = poster->sent[0].report.headers;
    ASSERT_FALSE(headers.empty());
    EXPECT_EQ(headers[0].first, "TZC-Client-Version");
    EXPECT_EQ(headers[0].second, "2.4.1");
    // The current manager is process-wide; clearing it keeps this one and its fake poster out of
    // later tests.
    ErrorManager::setCurrent(nullptr);
}

TEST_F(ServerStartupBindingsTest, step10_binds_the_command_that_puts_released_rewards_into_the_inbox) {
    auto& c = makeWithServer();
    c.startup();
    frame();
    auto& in = *c.injector();
    auto model = std::make_shared<PlayerModel>();
    // The player model is mapped only after the steps have run, so step 10 must be able to bind
    // its command without one.
    in.mapInstance(model);
    int loaded = 0;
    in.get<ViralServiceSignal>("viral_requests_loaded")->add([&](const ValueList&) { ++loaded; });
    auto notification = std::make_shared<PendingRewardNotification>();
    notification->pendingReward = std::make_shared<PendingReward>();
    notification->pendingReward->created = Date{42};

    // The notification passes from PlayerEventModel into DelayedEventsModel and waits there, hence
    // size 1. Processing with the lobby flag releases it: the queue empties, the reward lands in
    // the player's pendingRewards, and viral_requests_loaded is dispatched once.
    auto events = in.get<PlayerEventModel>();
    events->processPlayerEvents({notification});
    events->startProcessingEvents();
    auto delayed = in.get<DelayedEventsModel>();
    EXPECT_EQ(delayed->size(), 1u);
    delayed->processDelayedEvents(DelayedEventsModel::FLAG_SWITCH_LOBBY);
    EXPECT_EQ(delayed->size(), 0u);
    ASSERT_EQ(model->pendingRewards->size(), 1u);
    // The inbox must hold the same reward object as the notification, not an equal copy.
    EXPECT_EQ(model->pendingRewards->at(0), notification->pendingReward);
    EXPECT_EQ(loaded, 1);
}

TEST_F(ServerStartupBindingsTest, the_first_step_sends_client_errors_of_the_mapper_and_services_to_the_error_manager) {
    auto& c = makeWithServer();
    c.startup();
    frame();
    // Addresses are compared because the mapper and the injector must both hand out the one shared
    // reporter, not two reporters that behave alike.
    IClientErrorReporter* reporter = &ErrorManagerReporter::shared();
    EXPECT_EQ(&SerializationContext::shared().errors(), reporter);
    EXPECT_EQ(c.injector()->get<IClientErrorReporter>().get(), reporter);
}

TEST_F(ServerStartupBindingsTest, the_first_step_registers_the_server_classes_and_runs_the_mapper_on_the_wall_clock) {
    ContextRuntime rt = runtime();
    // The wall-clock timers go into the runtime before the context is made from it; the first step
    // builds its MapperTimers on them.
    rt.timers = std::make_shared<WallClockTimers>(clock);
    context = std::make_shared<DeviceLikeContext>(root, rt, false);
    addServerStartupBindings(*context);
    context->startup();
    frame();
    EXPECT_TRUE(ClassRegistry::shared().find(Response::classInfo().fullName()));
    auto mapperTimers = context->injector()->get<MapperTimers>();
    ASSERT_TRUE(mapperTimers);
    EXPECT_EQ(&SerializationContext::shared().timers(), &mapperTimers->source());
    // Moving the fake clock must show at once in the mapper's time, which proves that it reads
    // this clock and keeps no time of its own.
    clock.advance(4321);
    EXPECT_EQ(SerializationContext::shared().timers().nowMs(), clock.monotonicMs());
}

TEST_F(ServerStartupBindingsTest, the_first_step_binds_the_activation_gate_over_the_shell) {
    // The shell is a local while context belongs to the fixture and would outlive it, so the test
    // has to drop the context itself at the end.
    Application app{ApplicationConfig{}};
    ContextRuntime rt = runtime();
    rt.application = &app;
    context = std::make_shared<DeviceLikeContext>(root, rt, false);
    addServerStartupBindings(*context);
    context->startup();
    frame();
    auto gate = context->injector()->get<IActivationGate>();
    ASSERT_TRUE(std::dynamic_pointer_cast<ApplicationActivationGate>(gate));
    app.deactivate();
    EXPECT_FALSE(gate->isActive());
    bool ran = false;
    // Registered while the shell is inactive, so the callback has to wait. It must then run inside
    // activate(), as no frame follows before the check.
    gate->whenActive([&] { ran = true; });
    app.activate();
    EXPECT_TRUE(ran);
    context.reset();  // before the shell it listens to
}

TEST_F(ServerStartupBindingsTest, the_services_signals_are_the_contexts_named_signals) {
    auto& c = makeWithServer();
    c.startup();
    frame();
    auto& in = *c.injector();
    auto signals = in.get<ServiceSignals>();
    ASSERT_TRUE(signals);
    // Pairs each field of ServiceSignals with the name that other parts of the application use to
    // ask the injector for the same signal.
    const std::vector<std::pair<std::shared_ptr<BaseSignal>, const char*>> rows{
        {signals->stopProcessingActions, "StopProcessingActions"},
        {signals->serviceRetry, "ServiceRetrySignal"},
        {signals->gameInteractive, "GameInteractiveSignal"},
    };
    for (const auto& [signal, name] : rows) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(signal);
        EXPECT_EQ(signal, in.get<BaseSignal>(name)) << "one instance of the name";
        int heard = 0;
        // Listens through the name and dispatches through the struct, so the count reaches 1 only
        // if both lead to the same signal.
        in.get<BaseSignal>(name)->add([&](const ValueList&) { ++heard; });
        signal->dispatch(ValueList{});
        EXPECT_EQ(heard, 1);
    }
}

TEST_F(ServerStartupBindingsTest, every_restart_shares_one_pace_that_the_contexts_interactive_signal_resets) {
    auto& c = makeWithServer();
    c.startup();
    frame();
    auto schedule = c.injector()->get<RestartSchedule>();
    ASSERT_TRUE(schedule);
    EXPECT_EQ(schedule, c.injector()->get<RestartSchedule>());
    // The first pause is taken only to move the schedule on. The second is 500 ms, and after
    // GameInteractiveSignal the schedule starts over with 0. The signal is fetched by name, so the
    // schedule must listen to the context's own instance.
    schedule->takePauseMs();
    ASSERT_EQ(schedule->takePauseMs(), 500);
    c.injector()->get<BaseSignal>("GameInteractiveSignal")->dispatch();
    EXPECT_EQ(schedule->takePauseMs(), 0);
}

TEST_F(ServerStartupBindingsTest, the_first_step_binds_the_runtimes_one_http_client) {
    ContextRuntime rt = runtime();
    rt.http = std::make_shared<HttpClient>(std::make_unique<FakeHttpTransport>());
    context = std::make_shared<DeviceLikeContext>(root, rt, false);
    addServerStartupBindings(*context);
    context->startup();
    frame();
    // The same pointer must come back: a second client would have its own transport and would not
    // be reached by whoever polls the runtime's.
    EXPECT_EQ(context->injector()->get<HttpClient>(), rt.http);
}

// The base context binds no statistics service: the server's step-2 binder does, one instance
// that components reach by its interface, by its class and through its instance.
TEST_F(ServerStartupBindingsTest, step_2_binds_the_one_statistics_service) {
    ContextRuntime rt = runtime();
    rt.http = std::make_shared<HttpClient>(std::make_unique<FakeHttpTransport>());
    rt.timers = std::make_shared<WallClockTimers>(clock);
    context = std::make_shared<DeviceLikeContext>(root, rt, false);
    addServerStartupBindings(*context);
    // One slot for each step from startup0 to startup13. All start as false, so a probe that never
    // ran fails for steps 2 and up.
    std::vector<bool> seen(14);
    for (int i = 0; i <= 13; ++i) {
        // The probes are added after the server's binders, and the one for step 2 must already see
        // the service, so within a step the server's binder has to run first. The index is
        // captured by value because the loop variable is gone when the steps run.
        context->addStepBinder("startup" + std::to_string(i), [&seen, i](SceneGameContext& ctx) {
            seen[i] = ctx.injector()->hasMapping<IStatsController>();
        });
    }
    context->launchParameters()->set("start_time", Value(1000.0));
    context->startup();
    frame();
    // The second frame is for the startup13 probe, which does not run in the first.
    frame();
    for (int i = 0; i <= 13; ++i) EXPECT_EQ(seen[i], i >= 2) << "startup" << i;
    auto& in = *context->injector();
    auto stats = in.get<StatsController>();
    ASSERT_TRUE(stats);
    // The two lookups return different pointer types, so the class pointer is cast to the
    // interface before the addresses are compared.
    EXPECT_EQ(in.get<IStatsController>().get(), static_cast<IStatsController*>(stats.get()));
    EXPECT_EQ(in.get<StatsController>(), stats);
    EXPECT_EQ(StatsController::instance(), stats.get());
    EXPECT_EQ(stats->startTime(), 1000) << "from the named start time";
    // The local pointer is a second owner and keeps the service alive while the context goes down,
    // so it is released last. The reference in belongs to the context and must not be used past
    // this point.
    context.reset();
    stats.reset();
}

}  // namespace
}  // namespace lumi
