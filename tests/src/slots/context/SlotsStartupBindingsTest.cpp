/*
 * Runs the slot startup bindings inside a device-like context and checks what they leave behind:
 * record classes by name, services, signals and commands. Each test adds the bindings first, then
 * calls startup() and steps frames, because binders act only when their step comes round. Tests
 * that send requests put a fake transport under a real HttpClient and read the sent URLs back
 * through a raw pointer. Several bindings touch process-wide objects, so those tests end by
 * releasing the context and clearing them.
 */
#include "slots/context/SlotsStartupBindings.h"

#include <gtest/gtest.h>

#include "core/context/MobileSceneGameContext.h"
#include "core/error/ErrorManager.h"
#include "core/record/ClassRegistry.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/inject/Injector.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Object.h"
#include "screen/context/ScreenStartupBindings.h"
#include "screen/util/DataModel.h"
#include "screen/util/DataModelClasses.h"
#include "screen/view/ScreenServices.h"
#include "platform/time/WallClockTimers.h"
#include "server/context/ServerStartupBindings.h"
#include "server/model/LoginModel.h"
#include "server/serialization/SerializationContext.h"
#include "server/service/ISlotsService.h"
#include "core/signals/ActionCommandSignal.h"
#include "slots/dataModel/TournamentResult.h"
#include "slots/dataModel/action/SlotsTournamentEndedAction.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/service/SlotsProgressiveService.h"
#include "slots/util/ReelEngine.h"
#include "slots/util/SlotsAnticipationSignal.h"
#include "slots/util/SlotsFakeAnticipationSignal.h"
#include "slots/util/SlotsSymbolMatchedSignal.h"
#include "slots/util/SlotsSymbolStoppedSignal.h"
#include "slots/service/VTGSlotsService.h"
#include "slots/signals/SlotsBetFailure.h"
#include "server/model/IGameScreenSpecs.h"
#include "src/core/context/SceneGameContextFixture.h"
#include "src/server/support/SpecStoreFixture.h"
#include "src/slots/support/SlotsSpecMapping.h"

namespace lumi {
namespace {

using SlotsStartupBindingsTest = SceneGameContextTest;

// A context whose casino wiring the test runs by hand, as the device's first step does.
class WiredContext : public DeviceLikeContext {
public:
    using DeviceLikeContext::DeviceLikeContext;
    // Runs the binders registered so far for the casino wiring step, so the bindings have to be
    // added before this is called.
    void casinoWiring() { runBinders(MobileSceneGameContext::CASINO_WIRING); }
};

TEST_F(SlotsStartupBindingsTest, the_slot_records_are_known_by_name_before_the_static_data_and_the_play_step_reads_machines_from_the_store) {
    auto& c = make();
    addSlotsStartupBindings(c);
    c.startup();
    frame();
    frame();
    for (const char* name : {"dataModel.spec.SlotMachineSpec", "dataModel.slots.DesignedReelSet",
                             "dataModel.slots.SpinTypeReelSets", "dataModel.spec.ProgressiveTierSpec"})
        EXPECT_TRUE(ClassRegistry::shared().find(name)) << name;

    // The fixture has its own registry, apart from ClassRegistry::shared() checked above, so the
    // slot classes are registered again there before the JSON naming them is read.
    auto store = std::make_shared<testing::SpecStoreFixture>();
    registerSlotsClasses(store->registry);
    store->specs.initialize(testing::SlotsSpecMapping::json(
        R"([{"_type": "x.SlotMachineSpec", "id": 100, "theme": "Lucky Star", "mainClass": "view.slots.{theme}View"}])"));
    // This shared_ptr points at the specs member but shares ownership of the whole fixture, so the
    // store lives as long as the injector holds the mapping. It is mapped before IGameScreenSpecs
    // is first requested.
    c.injector()->mapInstance<IGameSpecs>(std::shared_ptr<IGameSpecs>(store, &store->specs));
    const auto screens = c.injector()->get<IGameScreenSpecs>();
    ASSERT_TRUE(screens);
    const auto machine = screens->getSlotsSpec(100);
    ASSERT_TRUE(machine);
    // The theme goes into the {theme} slot without its space: "Lucky Star" gives "LuckyStar", and
    // so view.slots.LuckyStarView.
    EXPECT_EQ(machine->mainClass, "view.slots.LuckyStarView");
    EXPECT_EQ(c.injector()->get<IGameScreenSpecs>(), screens) << "one instance";
}

TEST_F(SlotsStartupBindingsTest, a_screens_data_builds_the_reel_script_by_name_after_step_0) {
    // ScreenServices is static: the reset here drops whatever an earlier test left, and the one at
    // the end keeps this test's registry from the next.
    ScreenServices::reset();
    auto& c = make();
    addScreenStartupBindings(c);
    addSlotsStartupBindings(c);
    c.startup();
    frame();
    frame();
    const auto registry = ScreenServices::registry();
    EXPECT_TRUE(registry->hasClass(kDataModels, "dataModel.scriptEngine.ScriptEngine"));
    EXPECT_TRUE(registry->hasClass(kLayoutElements, "scene.display.Sprite")) << "the screens' own classes stay";
    DataModel model(nullptr, *registry);
    // The engine and the condition name their classes through _type, while the rule between them
    // has none and still has to be built as an element of rules.
    auto data = testing::SlotsSpecMapping::json(
        R"({"scriptEngine": {"_type": "dataModel.scriptEngine.ScriptEngine",
                             "rules": [{"when": {"_type": "dataModel.scriptEngine.SETrueCondition"}}]}})");
    model.createDataModels(data);
    // The cast gives null if the name produced some other class, so the assertion checks the type
    // as well as the presence.
    const auto engine = std::dynamic_pointer_cast<ScriptEngine>(model.getDataModel("scriptEngine"));
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->rules.size(), 1u);
    ScreenServices::reset();
}

TEST_F(SlotsStartupBindingsTest, one_progressive_service_is_bound_for_the_run_and_asks_the_game_server) {
    auto fake = std::make_unique<FakeHttpTransport>();
    // Taken before the unique_ptr is moved into the client; it stays valid only while that client
    // lives, here to the end of the test through rt.
    FakeHttpTransport* transport = fake.get();
    ContextRuntime rt = runtime();
    rt.http = std::make_shared<HttpClient>(std::move(fake));
    rt.timers = std::make_shared<WallClockTimers>(clock);
    context = std::make_shared<DeviceLikeContext>(root, rt, false);
    addServerStartupBindings(*context);
    addSlotsStartupBindings(*context);
    // Starts false, so the test also fails if the probe below never runs. The probe looks at the
    // injector during startup, which a check made after the frame could not tell apart from a
    // later binding.
    bool boundAtStep3 = false;
    context->addStepBinder("startup4", [&](SceneGameContext& c) {
        boundAtStep3 = c.injector()->hasMapping<ISlotsProgressiveService>();
    });
    context->startup();
    frame();
    EXPECT_TRUE(boundAtStep3);

    const auto service = context->injector()->get<ISlotsProgressiveService>();
    ASSERT_TRUE(std::dynamic_pointer_cast<SlotsProgressiveService>(service));
    EXPECT_EQ(context->injector()->get<ISlotsProgressiveService>(), service) << "one instance";
    // The service builds its URL from the login model, so the server address has to be in place
    // before the request is made.
    context->injector()->get<LoginModel>()->serverUrl = "http://game.test/";
    service->getCurrentStates();
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(transport->sent()[0].url, "http://game.test/slots/progressives");
    // The test gives the fake transport no reply, so the request is still open here.
    EXPECT_TRUE(service->alreadyAsking());

    // The error manager and the serialization context are process-wide and would carry over into
    // the next test. The context is released before them, so that anything destroyed with it can
    // still reach them.
    context.reset();
    ErrorManager::setCurrent(nullptr);
    SerializationContext::shared().reset();
}

TEST_F(SlotsStartupBindingsTest, step_3_binds_the_reel_engines_signal_classes_by_name_and_an_engine_is_injected_with_them) {
    auto& c = make();
    addSlotsStartupBindings(c);
    c.startup();
    frame();
    frame();
    // These signals are mapped under a name as well as a type, so both have to match for the
    // lookup to succeed.
    const auto anticipation = c.injector()->get<SlotsAnticipationSignal>("SlotsAnticipation");
    const auto fake = c.injector()->get<SlotsFakeAnticipationSignal>("SlotsFakeAnticipation");
    const auto stopped = c.injector()->get<SlotsSymbolStoppedSignal>("SlotsSymbolStopped");
    const auto matched = c.injector()->get<SlotsSymbolMatchedSignal>("SlotsSymbolMatched");
    ASSERT_TRUE(anticipation && fake && stopped && matched);
    EXPECT_EQ(anticipation->name(), "SlotsAnticipation");
    EXPECT_EQ(matched->name(), "SlotsSymbolMatched");
    // The engine is made outside the injector and starts without these signals; inject() fills
    // them in. Comparing pointers shows that it got the very instances fetched above, so a
    // listener added to one of them hears the engine's dispatches.
    ReelEngine engine;
    engine.inject(*c.injector());
    EXPECT_EQ(engine.signals.anticipation, anticipation);
    EXPECT_EQ(engine.signals.fakeAnticipation, fake);
    EXPECT_EQ(engine.signals.symbolMatched, matched);
    // The anticipation payload: (show, reel, won), then the optional list and reset.
    std::vector<std::size_t> sizes;
    anticipation->add([&sizes](const ValueList& v) { sizes.push_back(v.size()); });
    anticipation->dispatch(true, 2, false);
    // The empty Value() holds the place of the optional list so that reset can follow it, which
    // makes five arguments against the three of the call before.
    anticipation->dispatch(false, 2, true, Value(), true);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 5}));
}

TEST_F(SlotsStartupBindingsTest, one_slots_service_and_bank_model_are_bound_and_each_poll_tick_runs_the_poll_command) {
    auto fake = std::make_unique<FakeHttpTransport>();
    FakeHttpTransport* transport = fake.get();
    ContextRuntime rt = runtime();
    rt.http = std::make_shared<HttpClient>(std::move(fake));
    rt.timers = std::make_shared<WallClockTimers>(clock);
    auto wired = std::make_shared<WiredContext>(root, rt, false);
    // Both pointers own the same context: wired keeps the type that has casinoWiring(), context is
    // the fixture's. Both must be reset at the end for the context to go away.
    context = wired;
    addServerStartupBindings(*wired);
    addSlotsStartupBindings(*wired);
    wired->casinoWiring();
    wired->startup();
    frame();

    Injector& in = *wired->injector();
    const auto bank = in.get<SlotsBankModel>();
    ASSERT_TRUE(bank);
    // The interface pointer is cast back to the concrete class, so that the comparison is between
    // addresses of one type.
    EXPECT_EQ(dynamic_cast<SlotsBankModel*>(in.get<ISlotsBankModel>().get()), bank.get()) << "one model, two names";
    const auto service = std::dynamic_pointer_cast<VTGSlotsService>(in.get<ISlotsService>());
    ASSERT_TRUE(service);
    EXPECT_EQ(in.get<ISlotsService>(), in.get<ISlotsService>()) << "one instance";

    in.get<LoginModel>()->serverUrl = "http://game.test/";
    bank->id = 55;
    bank->revision = 3;
    clock.advance(10'000);
    // Dispatching the signal by hand stands in for a poll tick. With a bank id set and the clock
    // moved on by 10'000, it must lead to exactly one request.
    in.get<BaseSignal>("GetSlotsBankCommandSignal")->dispatch(ValueList{});
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(transport->sent()[0].url, "http://game.test/slots/get");

    // The service tells the bound failure signal.
    std::vector<std::string> failures;
    auto listening = in.get<SlotsBetFailure>()->add(
        [&](const ValueList& v) { failures.push_back(std::string(v.at(0).asString().value_or(""))); });
    // The poll request above has had no reply, so abort() comes before the bet. The id is then set
    // to 0, which is the condition the expected failure text names.
    service->abort();
    bank->id = 0;
    service->bet(1, {{1, 1, 1}}, 0);
    frame();
    // Comparing the whole list also proves that the failure was signalled once and not repeated.
    EXPECT_EQ(failures, std::vector<std::string>{"slots/dospin did not contain a valid _slotBankModel.id"});

    context.reset();
    wired.reset();
    ErrorManager::setCurrent(nullptr);
    SerializationContext::shared().reset();
}

TEST_F(SlotsStartupBindingsTest, the_slot_actions_run_their_commands_and_both_tournament_ends_run_the_same_one) {
    ContextRuntime rt = runtime();
    rt.http = std::make_shared<HttpClient>(std::make_unique<FakeHttpTransport>());
    rt.timers = std::make_shared<WallClockTimers>(clock);
    auto wired = std::make_shared<WiredContext>(root, rt, false);
    context = wired;
    addServerStartupBindings(*wired);
    addSlotsStartupBindings(*wired);
    wired->casinoWiring();
    wired->startup();
    frame();

    Injector& in = *wired->injector();
    for (const char* name : {"SlotsSitAction", "SlotsLeaveAction", "SpinAction", "SlotsTournamentSoonAction",
                             "SlotsTournamentStartedAction", "SlotsTournamentEndedAction", "TournamentEndedAction"})
        EXPECT_TRUE(in.hasMapping<ActionCommandSignal>(name)) << name;
    const auto bank = in.get<SlotsBankModel>();
    for (const char* name : {"SlotsTournamentEndedAction", "TournamentEndedAction"}) {
        // Both the state and the results are put back before each name, so the second pass cannot
        // succeed on what the first one left.
        bank->setState(std::string("PLAYING"));
        bank->tournamentResults.reset();
        auto ended = std::make_shared<SlotsTournamentEndedAction>();
        // An empty list, not an absent one: the check below needs tournamentResults to be set,
        // even though it holds no entries.
        ended->results = std::vector<std::shared_ptr<TournamentResult>>{};
        // The action is cast to its ActionData base before it is wrapped, since that is the
        // pointer type the Value is made from here.
        in.get<ActionCommandSignal>(name)->dispatch(Value(std::static_pointer_cast<ActionData>(ended)));
        EXPECT_EQ(bank->state(), "TOURNAMENT_ENDED") << name;
        EXPECT_TRUE(bank->tournamentResults) << name;
    }

    context.reset();
    wired.reset();
    ErrorManager::setCurrent(nullptr);
    SerializationContext::shared().reset();
}

}  // namespace
}  // namespace lumi
