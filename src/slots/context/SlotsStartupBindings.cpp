#include "slots/context/SlotsStartupBindings.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/context/GameContextTables.h"
#include "core/context/MobileSceneGameContext.h"
#include "core/context/SceneGameContext.h"
#include "core/controller/IStatsController.h"
#include "core/record/ClassRegistry.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/ActionCommandSignal.h"
#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ActionModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"
#include "slots/command/GetSlotsBankCommand.h"
#include "slots/command/slots/SlotsLeaveActionCommand.h"
#include "slots/command/slots/SlotsSitActionCommand.h"
#include "slots/command/slots/SlotsTournamentSoonActionCommand.h"
#include "slots/command/slots/SlotsTournamentStartedActionCommand.h"
#include "slots/command/slots/SpinActionCommand.h"
#include "slots/command/slots/TournamentEndedActionCommand.h"
#include "slots/context/SlotFlowBindings.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/model/SlotsGameScreenSpecs.h"
#include "slots/service/SlotsProgressiveService.h"
#include "slots/service/VTGSlotsService.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/signals/SlotsBetFailure.h"
#include "screen/view/ScreenServices.h"
#include "slots/util/SlotsClasses.h"
#include "slots/util/SlotsAnticipationSignal.h"
#include "slots/util/SlotsDataModelClasses.h"
#include "slots/util/SlotsFakeAnticipationSignal.h"
#include "slots/util/SlotsSymbolMatchedSignal.h"
#include "slots/util/SlotsSymbolStoppedSignal.h"

namespace lumi {
namespace {

template <typename T>
std::shared_ptr<T> boundOrNone(Injector& in, const std::string& name = {}) {
    return in.hasMapping<T>(name) ? in.get<T>(name) : nullptr;
}

std::shared_ptr<ISlotsService> makeSlotsService(Injector& in) {
    VTGSlotsService::Collaborators c;
    c.bank = in.get<SlotsBankModel>();
    c.player = in.get<VTGSlotsPlayerModel>();
    c.betResponse = in.get<BetableSlotsBetResponseSignal>();
    c.betFailure = in.get<SlotsBetFailure>();
    c.actions = in.get<ActionModel>();
    c.specs = in.get<IGameSpecs>();
    c.stats = in.get<IStatsController>();
    // The container owns the service: it is held weakly, and asked at the time.
    std::weak_ptr<Injector> weak = in.weak_from_this();
    c.promotions = [weak]() -> std::shared_ptr<IPromotionsService> {
        const auto injector = weak.lock();
        return injector ? boundOrNone<IPromotionsService>(*injector) : nullptr;
    };
    c.actionSignal = [weak](const std::string& name) -> std::shared_ptr<ActionCommandSignal> {
        const auto injector = weak.lock();
        return injector ? boundOrNone<ActionCommandSignal>(*injector, name) : nullptr;
    };
    return std::make_shared<VTGSlotsService>(makeServiceDependencies(in), std::move(c));
}

// Binds one action name to the command class the wiring table names for it; false for a
// command class this library does not have.
bool bindActionCommand(SceneGameContext& c, const std::string& action, const std::string& command) {
    auto& map = c.signalCommandMap();
    if (command == "SlotsSitActionCommand") {
        map.mapSignalClass<ActionCommandSignal, SlotsSitActionCommand>(action);
    } else if (command == "SlotsLeaveActionCommand") {
        map.mapSignalClass<ActionCommandSignal, SlotsLeaveActionCommand>(action);
    } else if (command == "SpinActionCommand") {
        map.mapSignalClass<ActionCommandSignal, SpinActionCommand>(action);
    } else if (command == "SlotsTournamentSoonActionCommand") {
        map.mapSignalClass<ActionCommandSignal, SlotsTournamentSoonActionCommand>(action);
    } else if (command == "SlotsTournamentStartedActionCommand") {
        map.mapSignalClass<ActionCommandSignal, SlotsTournamentStartedActionCommand>(action);
    } else if (command == "TournamentEndedActionCommand") {
        map.mapSignalClass<ActionCommandSignal, TournamentEndedActionCommand>(action);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void addSlotsStartupBindings(SceneGameContext& context) {
    addSlotFlowBindings(context);
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING, [](SceneGameContext& c) {
        // One slot game for the whole run, which the session steps reach through its interface.
        c.injector()->mapSingleton<SlotsBankModel>();
        c.injector()->mapAlias<ISlotsBankModel, SlotsBankModel>();
        // Each tick of the game's poll runs one poll command.
        c.signalCommandMap().mapSignalClass<BaseSignal, GetSlotsBankCommand>(std::string(SlotsBankModel::POLL_SIGNAL));
    });
    context.addStepBinder("startup0", [](SceneGameContext&) {
        // Specs, reel sets and answers are made by the names the data gives them.
        registerSlotsClasses(ClassRegistry::shared());
        // A machine screen's "Data" resource builds its reel script by name.
        registerSlotsDataModels(*ScreenServices::registry());
    });
    context.addStepBinder("startup3", [](SceneGameContext& c) {
        // The reel engine's own signal classes, beside the reel signals the core binds.
        c.signalCommandMap().instanceFor<SlotsAnticipationSignal>("SlotsAnticipation");
        c.signalCommandMap().instanceFor<SlotsFakeAnticipationSignal>("SlotsFakeAnticipation");
        c.signalCommandMap().instanceFor<SlotsSymbolStoppedSignal>("SlotsSymbolStopped");
        c.signalCommandMap().instanceFor<SlotsSymbolMatchedSignal>("SlotsSymbolMatched");
        // The play step reads the machine's screen from the spec store, bound by a later step.
        c.injector()->mapSingletonFactory<IGameScreenSpecs>([](Injector& in) -> std::shared_ptr<IGameScreenSpecs> {
            return std::make_shared<SlotsGameScreenSpecs>(in.get<IGameSpecs>());
        });
        // One progressive service for the whole run: its states outlive every screen.
        c.injector()->mapSingletonFactory<ISlotsProgressiveService>(
            [](Injector& in) -> std::shared_ptr<ISlotsProgressiveService> {
                return std::make_shared<SlotsProgressiveService>(makeServiceDependencies(in));
            });
        // The spin answers and failures, one signal each, and the slots service that sends them.
        c.injector()->mapSingleton<BetableSlotsBetResponseSignal>();
        c.injector()->mapSingleton<SlotsBetFailure>();
        c.injector()->mapSingletonFactory<ISlotsService>(makeSlotsService);
        // The slot game's actions, each on the command the wiring table names; a tournament's
        // end runs the same command under the tables' name too.
        std::vector<std::string> actions(GameContextTables::slotActions().begin(), GameContextTables::slotActions().end());
        actions.emplace_back("TournamentEndedAction");
        for (const auto& action : actions) {
            const auto command = GameContextTables::actionCommand(action);
            if (!command || !bindActionCommand(c, action, *command)) {
                throw std::logic_error("The slot action " + action + " has no command in the slot engine");
            }
        }
    });
}

}  // namespace lumi
