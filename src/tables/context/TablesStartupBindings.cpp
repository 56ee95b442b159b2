/*
 * Wires the card tables into the game context through three step binders. The casino wiring step
 * maps the table model, the services, their signals and the mediators; startup0 registers screens,
 * record classes and screen elements; startup4 takes over the game screen specs and ties the
 * table's signals to commands. The two service factories collect their collaborators from the
 * injector, some of which must be bound while others may be null. The services and the commands
 * share the one table model mapped here.
 */
#include "tables/context/TablesStartupBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/context/SceneGameContext.h"
#include "core/model/DelayedEventsModel.h"
#include "core/record/ClassRegistry.h"
#include "core/schedule/ProcessManager.h"
#include "core/service/IPromotionsService.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/model/ActionModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "tables/command/CancelGetTableCommand.h"
#include "tables/command/GetTableCommand.h"
#include "tables/command/ResetTableCommand.h"
#include "tables/mediator/VideoPokerControlsMediator.h"
#include "tables/view/VideoPokerControlsView.h"
#include "tables/context/TableActionBindings.h"
#include "tables/context/TableScreens.h"
#include "tables/mediator/BlackjackControlsMediator.h"
#include "tables/mediator/BlackjackTableMediator.h"
#include "tables/context/VideoPokerScreenBindings.h"
#include "core/view/DisplayFactories.h"
#include "tables/service/TableService.h"
#include "tables/service/VideoPokerService.h"
#include "tables/signals/TableServiceResponseSignal.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"
#include "screen/view/ScreenServices.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ICardGameSpecs.h"
#include "server/model/IGameScreenSpecs.h"
#include "tables/model/TableModel.h"
#include "tables/model/TablesGameScreenSpecs.h"
#include "tables/signals/ResetTableCommandSignal.h"
#include "tables/util/TablesCardClasses.h"
#include "tables/util/TablesClasses.h"
#include "tables/signals/CardShownSignal.h"
#include "tables/view/BlackjackControlsView.h"
#include "tables/view/BlackjackTableView.h"

namespace lumi {
namespace {

// Checks the mapping before asking for it, so a type not bound under that name gives null. Whoever
// receives the result has to test it before use.
template <typename T>
std::shared_ptr<T> boundOrNone(Injector& in, const std::string& name = {}) {
    return in.hasMapping<T>(name) ? in.get<T>(name) : nullptr;
}

// The model, the player and the response signal are fetched without a check, so they must be
// mapped by the time this factory runs. The other collaborators may be null.
std::shared_ptr<TableService> makeTableService(Injector& in) {
    TableService::Collaborators c;
    c.table = in.get<TableModel>();
    c.player = in.get<VTGSlotsPlayerModel>();
    c.response = in.get<TableServiceResponseSignal>();
    c.actions = boundOrNone<ActionModel>(in);
    c.specs = boundOrNone<IGameSpecs>(in);
    c.processManager = boundOrNone<ProcessManager>(in);
    c.delayedEvents = boundOrNone<DelayedEventsModel>(in);
    // Found by name because BaseSignal is a general type that several signals share.
    c.leave = boundOrNone<BaseSignal>(in, "LeaveSignal");
    // The container owns the service: it is held weakly, and asked at the time.
    std::weak_ptr<Injector> weak = in.weak_from_this();
    // The lookup runs at each call, so a promotions service bound after this one is still found.
    // With the injector gone, or nothing bound, the answer is null.
    c.promotions = [weak]() -> std::shared_ptr<IPromotionsService> {
        const auto injector = weak.lock();
        return injector ? boundOrNone<IPromotionsService>(*injector) : nullptr;
    };
    return std::make_shared<TableService>(makeServiceDependencies(in), std::move(c));
}

// The three answer signals share one type and differ by name, and one that is not bound stays
// null. PlayerModel gets no such check and must be mapped first.
std::shared_ptr<IVideoPokerService> makeVideoPokerService(Injector& in) {
    VideoPokerService::Signals signals;
    signals.deal = boundOrNone<BaseSignal>(in, "VideoPokerDealResponse");
    signals.draw = boundOrNone<BaseSignal>(in, "VideoPokerDrawResponse");
    signals.failure = boundOrNone<BaseSignal>(in, "VideoPokerFailureResponse");
    // A strong pointer would close a ring: the injector holds the service, the service holds the
    // lookup and the lookup would hold the injector, so none of them would be freed.
    std::weak_ptr<Injector> weak = in.weak_from_this();
    auto promotions = [weak]() -> std::shared_ptr<IPromotionsService> {
        const auto injector = weak.lock();
        return injector ? boundOrNone<IPromotionsService>(*injector) : nullptr;
    };
    return std::make_shared<VideoPokerService>(makeServiceDependencies(in), in.get<PlayerModel>(), std::move(signals),
                                               std::move(promotions));
}

}  // namespace

// The binders capture nothing and work on the context passed to them, so they do not depend on
// this call's argument staying in reach.
void addTablesStartupBindings(SceneGameContext& context) {
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING, [](SceneGameContext& c) {
        // One table for the whole run; the session steps and the table commands reach it
        // through its interface.
        c.injector()->mapSingleton<ResetTableCommandSignal>();
        c.injector()->mapSingleton<TableModel>();
        c.injector()->mapSingleton<TableServiceResponseSignal>();
        c.injector()->mapSingletonFactory<TableService>(makeTableService);
        // The alias leads to the TableService mapping, so asking by class or by interface gives
        // the same object and not a second service.
        c.injector()->mapAlias<ITableService, TableService>();
        c.injector()->mapSingletonFactory<IVideoPokerService>(makeVideoPokerService);
        // Has to lead to the TableModel that the service is given; a mapping of its own would hand
        // users of the interface a different table.
        c.injector()->mapAlias<ITableModel, TableModel>();
        // The table screen makes its control bar itself; the bar's controller comes with it.
        c.mediatorMap().map<BlackjackControlsView, BlackjackControlsMediator>();
        c.mediatorMap().map<BlackjackTableView, BlackjackTableMediator>();
        c.injector()->mapSingleton<CardShownSignal>();
        c.mediatorMap().map<VideoPokerControlsView, VideoPokerControlsMediator>();
        pairVideoPokerMediators(c.mediatorMap());
        // Bound before the lobby's step, which binds cards without tables only when none is.
        c.injector()->mapSingletonFactory<ICardGameSpecs>([](Injector& in) -> std::shared_ptr<ICardGameSpecs> {
            // IGameSpecs is looked up when the injector runs the factory, not when this step does
            // the mapping.
            return std::make_shared<TablesGameScreenSpecs>(in.get<IGameSpecs>());
        });
    });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        // Without display factories the two screens are left out, but the registrations below
        // still run.
        if (auto views = c.injector()->get<DisplayFactories>()) {
            registerTableScreens(*views);
            registerVideoPokerScreen(*views);
        }
        registerTablesClasses(ClassRegistry::shared());
        registerCardAnimationClasses(ClassRegistry::shared());
        // The element registry may be absent, and then no table elements are registered.
        if (auto registry = ScreenServices::registry()) registerTablesElements(*registry);
    });
    context.addStepBinder("startup4", [](SceneGameContext& c) {
        // In place of the slot engine's answers (step 3), which it keeps for slot machines.
        c.injector()->mapSingletonFactory<IGameScreenSpecs>([](Injector& in) -> std::shared_ptr<IGameScreenSpecs> {
            // A second TablesGameScreenSpecs, separate from the one behind ICardGameSpecs, so
            // state kept in one would not show in the other.
            return std::make_shared<TablesGameScreenSpecs>(in.get<IGameSpecs>());
        });
        // The table's poll, its cancel and its reset, each on its command.
        auto& commands = c.signalCommandMap();
        // The poll and its cancel are both plain BaseSignals, so their names are what tells them
        // apart.
        commands.mapSignalClass<BaseSignal, GetTableCommand>(std::string(TableModel::POLL_SIGNAL));
        commands.mapSignalClass<BaseSignal, CancelGetTableCommand>(std::string(TableModel::CANCEL_POLL_SIGNAL));
        // The reset has a signal class of its own; the name is set on the mapped signal
        // afterwards.
        commands.mapSignalClass<ResetTableCommandSignal, ResetTableCommand>()->setName("ResetTableCommandSignal");
        // Every table action on its command.
        bindTableActionCommands(commands);
    });
}

}  // namespace lumi
