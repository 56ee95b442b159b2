/*
 * Starts a whole game context with the server, slots and tables bindings together, then asks its
 * injector, command map and mediator map what the tables part left in them. The fixture keeps the
 * context as a member so that teardown can destroy it before the process-wide state is cleared.
 * The test body follows the order of a real start: binders are added, the casino wiring runs,
 * startup() and one frame pass, and after that the injector is read. The last part makes two
 * screens by name through the display factories, which exercises the arguments, the specs and the
 * controller pairing at once.
 */
#include "tables/context/TablesStartupBindings.h"

#include <gtest/gtest.h>

#include "core/context/GameContextTables.h"
#include "core/context/MobileSceneGameContext.h"
#include "core/signals/ActionCommandSignal.h"
#include "core/error/ErrorManager.h"
#include "core/record/ClassRegistry.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/inject/Injector.h"
#include "platform/time/WallClockTimers.h"
#include "server/context/ServerStartupBindings.h"
#include "server/model/ICardGameSpecs.h"
#include "server/model/IGameScreenSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/serialization/SerializationContext.h"
#include "slots/command/slots/TournamentEndedActionCommand.h"
#include "slots/context/SlotsStartupBindings.h"
#include "src/core/context/SceneGameContextFixture.h"
#include "tables/model/TableModel.h"
#include "tables/model/TablesGameScreenSpecs.h"
#include "tables/command/CancelGetTableCommand.h"
#include "tables/command/GetTableCommand.h"
#include "tables/command/ResetTableCommand.h"
#include "tables/command/action/DefaultTableActionCommand.h"
#include "tables/command/action/EndOfRoundActionCommand.h"
#include "tables/command/action/WaitingForBetsActionCommand.h"
#include "tables/command/action/YourTurnActionCommand.h"
#include "core/view/DisplayFactories.h"
#include "platform/value/Object.h"
#include "tables/mediator/VideoPokerMediator.h"
#include "tables/service/TableService.h"
#include "tables/view/VideoPokerView.h"
#include "tables/signals/ResetTableCommandSignal.h"
#include "tables/signals/TableServiceResponseSignal.h"
#include "core/view/DisplayFactories.h"
#include "platform/inject/MediatorMap.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/signals/CardShownSignal.h"
#include "tables/view/BlackjackTableView.h"
#include "tables/view/BlackjackControlsView.h"
#include "tables/view/VideoPokerControlsView.h"
#include "platform/inject/MediatorMap.h"

namespace lumi {
namespace {

// Opens up the wiring step to the test, which has to run it by hand between adding the binders and
// starting the context.
class WiredContext : public DeviceLikeContext {
public:
    using DeviceLikeContext::DeviceLikeContext;
    void casinoWiring() { runBinders(MobileSceneGameContext::CASINO_WIRING); }
};

class TablesStartupBindingsTest : public SceneGameContextTest {
protected:
    // The context goes first, while the error manager and the serialization context it may still
    // use are in place. Both of those are shared by the whole process, so leaving them set would
    // carry this test's state into the next one. The base fixture is torn down last because the
    // context was built on its root and runtime.
    void TearDown() override {
        context.reset();
        ErrorManager::setCurrent(nullptr);
        SerializationContext::shared().reset();
        SceneGameContextTest::TearDown();
    }
    std::shared_ptr<WiredContext> context;
};

TEST_F(TablesStartupBindingsTest, the_tables_bind_their_records_one_table_model_and_the_table_specs_readers) {
    ContextRuntime rt = runtime();
    // The runtime gets a fake transport, so nothing started here reaches a network.
    rt.http = std::make_shared<HttpClient>(std::make_unique<FakeHttpTransport>());
    rt.timers = std::make_shared<WallClockTimers>(clock);
    context = std::make_shared<WiredContext>(root, rt, false);
    addServerStartupBindings(*context);
    addSlotsStartupBindings(*context);
    // Added after the slots bindings on purpose: both sides provide the game screen specs, and the
    // check below expects the tables' class to be the one that resolves.
    addTablesStartupBindings(*context);
    auto player = std::make_shared<VTGSlotsPlayerModel>();
    // The player model is mapped by a binder of the first startup step, so it has to be added
    // before startup() runs. The lambda holds the pointer by value, which keeps the model alive
    // until the step is reached.
    context->addStepBinder("startup1", [player](SceneGameContext& c) { c.injector()->mapInstance<PlayerModel>(player); });
    context->casinoWiring();
    context->startup();
    frame();
    Injector& in = *context->injector();

    // The registry is shared by the process and keyed by package and name. A record missing here
    // could not be made from data that names it.
    for (const char* name : {"dataModel.spec.TableSpec", "dataModel.TableData", "dataModel.SeatData", "dataModel.HandData",
                             "dataModel.TablePlayer"})
        EXPECT_TRUE(ClassRegistry::shared().find(name)) << name;
    const auto table = in.get<TableModel>();
    ASSERT_TRUE(table);
    // The interface and the class must lead to the same object, otherwise a change made through
    // one would not be seen through the other. The service is held to the same rule below.
    EXPECT_EQ(std::dynamic_pointer_cast<TableModel>(in.get<ITableModel>()), table) << "one instance";
    EXPECT_TRUE(std::dynamic_pointer_cast<TablesGameScreenSpecs>(in.get<IGameScreenSpecs>())) << "in place of the slots'";
    EXPECT_TRUE(std::dynamic_pointer_cast<TablesGameScreenSpecs>(in.get<ICardGameSpecs>()));
    const auto service = in.get<TableService>();
    ASSERT_TRUE(service);
    EXPECT_EQ(std::dynamic_pointer_cast<TableService>(in.get<ITableService>()), service);
    // Two requests must return one signal, since a listener on one copy would not hear a dispatch
    // on another.
    EXPECT_EQ(in.get<TableServiceResponseSignal>(), in.get<TableServiceResponseSignal>());
    const auto reset = in.get<ResetTableCommandSignal>();
    EXPECT_EQ(reset->name(), "ResetTableCommandSignal");
    EXPECT_TRUE(context->signalCommandMap().hasSignalCommand<ResetTableCommand>(*reset));
    // This signal and the cancel one have no class of their own, so they are plain BaseSignals
    // told apart by the name they are mapped under.
    EXPECT_TRUE(context->signalCommandMap().hasSignalCommand<GetTableCommand>(*in.get<BaseSignal>("GetTableCommandSignal")));
    EXPECT_TRUE(
        context->signalCommandMap().hasSignalCommand<CancelGetTableCommand>(*in.get<BaseSignal>("CancelGetTableCommandSignal")));
    // The table's actions, each on its command; the tournament's end on the slot engine's.
    auto& commands = context->signalCommandMap();
    EXPECT_TRUE(commands.hasSignalCommand<YourTurnActionCommand>(*in.get<ActionCommandSignal>("ItsYourTurnAction")));
    EXPECT_TRUE(commands.hasSignalCommand<WaitingForBetsActionCommand>(*in.get<ActionCommandSignal>("WaitingForBets")));
    EXPECT_TRUE(commands.hasSignalCommand<DefaultTableActionCommand>(*in.get<ActionCommandSignal>("DefaultTableAction")));
    EXPECT_TRUE(commands.hasSignalCommand<EndOfRoundActionCommand>(*in.get<ActionCommandSignal>("EndOfRoundAction")));
    EXPECT_TRUE(commands.hasSignalCommand<TournamentEndedActionCommand>(*in.get<ActionCommandSignal>("TournamentEndedAction")));
    EXPECT_TRUE(ClassRegistry::shared().find("dataModel.action.DealerDoneAction"));
    // The table screen: made by name with its spec and bundles, paired with its controller.
    EXPECT_TRUE(context->mediatorMap().hasMapping<BlackjackTableView>());
    EXPECT_EQ(in.get<CardShownSignal>(), in.get<CardShownSignal>());
    auto tableArguments = Object::make();
    tableArguments->set("specId", Value(4));
    tableArguments->set("bundleDependencies", Value(Array::make({Value("BlackjackClassic")})));
    // The maker is static, so it outlives this screen. Returning null lets the screen be made
    // without building its control bar.
    BlackjackTableView::setControlsMaker([](BlackjackTableView&) { return std::shared_ptr<BaseLayoutView>(); });
    auto made = std::dynamic_pointer_cast<BlackjackTableView>(
        in.get<DisplayFactories>()->make("BlackjackTableView", in, Value(tableArguments)));
    // Put back right after the screen is made and before the assertion, because a failed
    // ASSERT_TRUE leaves the test at once and would keep the stub in place for later tests.
    BlackjackTableView::setControlsMaker(nullptr);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "BlackjackTable");
    EXPECT_EQ(made->layoutName(), "Game_layout");
    EXPECT_EQ(made->resourceBundleDependencies(), std::vector<std::string>{"BlackjackClassic"});
    // Two separate things are checked for a view: the mediator map holds a live mapping for the
    // class, and the static wiring table gives the controller's name for the view's name.
    EXPECT_EQ(GameContextTables::mediatorFor("BlackjackTableView"), std::optional<std::string>("BlackjackTableMediator"));
    // The table screen's control bar comes with its controller, as the wiring table names it.
    EXPECT_TRUE(context->mediatorMap().hasMapping<BlackjackControlsView>());
    EXPECT_EQ(GameContextTables::mediatorFor("BlackjackControlsView"), std::optional<std::string>("BlackjackControlsMediator"));
    EXPECT_TRUE(context->mediatorMap().hasMapping<VideoPokerControlsView>()) << "the video poker bar has its controller";
    // The play step makes the video poker screen by name; the screen comes with its controller.
    auto arguments = Object::make();
    arguments->set("specId", Value(12));
    arguments->set("name", Value("VpJacks"));
    // The arguments object fills the screen as it is made: specId 12 comes back as gameId() and
    // the given name replaces any built-in one.
    auto machine = std::dynamic_pointer_cast<VideoPokerView>(in.get<DisplayFactories>()->make("VideoPokerView", in, Value(arguments)));
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->gameId(), 12);
    EXPECT_EQ(machine->name(), "VpJacks");
    EXPECT_EQ(machine->controlsView()->name(), "VpControls") << "with the machine's own bar";
    EXPECT_TRUE(context->mediatorMap().hasMapping<VideoPokerView>());
}

}  // namespace
}  // namespace lumi
