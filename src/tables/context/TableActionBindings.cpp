/*
 * Connects the table's action names to the command classes that handle them. The context tables
 * give a command name for an action, the map here turns that name into a bind function, and that
 * function registers the class with the signal command map under the action's name. Adding a
 * command therefore takes an include and a row here, besides its entry in the context tables. An
 * action whose command cannot be found stops the binding with an exception instead of being passed
 * over.
 */
#include "tables/context/TableActionBindings.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/command/NamedSignalCommandMap.h"
#include "core/context/GameContextTables.h"
#include "core/signals/ActionCommandSignal.h"
#include "tables/command/action/BetActionCommand.h"
#include "tables/command/action/BlackjackActionCommand.h"
#include "tables/command/action/BustActionCommand.h"
#include "tables/command/action/ChipsAddedActionCommand.h"
#include "tables/command/action/DealActionCommand.h"
#include "tables/command/action/DealerBlackjackActionCommand.h"
#include "tables/command/action/DealerCheckCardActionCommand.h"
#include "tables/command/action/DefaultTableActionCommand.h"
#include "tables/command/action/DoubleDownActionCommand.h"
#include "tables/command/action/EndOfHandActionCommand.h"
#include "tables/command/action/EndOfRoundActionCommand.h"
#include "tables/command/action/FinishedBettingActionCommand.h"
#include "tables/command/action/HitActionCommand.h"
#include "tables/command/action/InsuranceActionCommand.h"
#include "tables/command/action/LeaveActionCommand.h"
#include "tables/command/action/LoseActionCommand.h"
#include "tables/command/action/OfferInsuranceActionCommand.h"
#include "tables/command/action/PushActionCommand.h"
#include "tables/command/action/ReadyToPlayActionCommand.h"
#include "tables/command/action/ResolveInsuranceActionCommand.h"
#include "tables/command/action/RevealCardActionCommand.h"
#include "tables/command/action/ShuffleActionCommand.h"
#include "tables/command/action/SitActionCommand.h"
#include "tables/command/action/SitOutActionCommand.h"
#include "tables/command/action/SplitActionCommand.h"
#include "tables/command/action/StandActionCommand.h"
#include "tables/command/action/SurrenderActionCommand.h"
#include "tables/command/action/TipDealerActionCommand.h"
#include "tables/command/action/TournamentBustOutActionCommand.h"
#include "tables/command/action/TournamentSoonActionCommand.h"
#include "tables/command/action/TournamentStartedActionCommand.h"
#include "tables/command/action/WaitingForBetsActionCommand.h"
#include "tables/command/action/WinActionCommand.h"
#include "tables/command/action/YourTurnActionCommand.h"

namespace lumi {
namespace {

using Binder = void (*)(NamedSignalCommandMap&, const std::string&);

// Each instantiation has the same signature whatever its Command, so its address fits a Binder.
// That is how a class fixed at compile time can be picked by a name known only at run time.
template <typename Command>
void bind(NamedSignalCommandMap& map, const std::string& action) {
    map.mapSignalClass<ActionCommandSignal, Command>(action);
}

// The map is built on the first call and then shared. Returning a reference to that one map
// matters, because the caller compares an iterator from one call with end() from another, which is
// valid only within the same container.
const std::map<std::string_view, Binder>& binders() {
    // The keys are views of string literals, which last for the whole program, so the map owns no
    // text. A key must match the command name in the context tables exactly.
    static const std::map<std::string_view, Binder> table = {
        {"BetActionCommand", &bind<BetActionCommand>},
        {"BlackjackActionCommand", &bind<BlackjackActionCommand>},
        {"BustActionCommand", &bind<BustActionCommand>},
        {"ChipsAddedActionCommand", &bind<ChipsAddedActionCommand>},
        {"DealActionCommand", &bind<DealActionCommand>},
        {"DealerBlackjackActionCommand", &bind<DealerBlackjackActionCommand>},
        {"DealerCheckCardActionCommand", &bind<DealerCheckCardActionCommand>},
        {"DefaultTableActionCommand", &bind<DefaultTableActionCommand>},
        {"DoubleDownActionCommand", &bind<DoubleDownActionCommand>},
        {"EndOfHandActionCommand", &bind<EndOfHandActionCommand>},
        {"EndOfRoundActionCommand", &bind<EndOfRoundActionCommand>},
        {"FinishedBettingActionCommand", &bind<FinishedBettingActionCommand>},
        {"HitActionCommand", &bind<HitActionCommand>},
        {"InsuranceActionCommand", &bind<InsuranceActionCommand>},
        {"LeaveActionCommand", &bind<LeaveActionCommand>},
        {"LoseActionCommand", &bind<LoseActionCommand>},
        {"OfferInsuranceActionCommand", &bind<OfferInsuranceActionCommand>},
        {"PushActionCommand", &bind<PushActionCommand>},
        {"ReadyToPlayActionCommand", &bind<ReadyToPlayActionCommand>},
        {"ResolveInsuranceActionCommand", &bind<ResolveInsuranceActionCommand>},
        {"RevealCardActionCommand", &bind<RevealCardActionCommand>},
        {"ShuffleActionCommand", &bind<ShuffleActionCommand>},
        {"SitActionCommand", &bind<SitActionCommand>},
        {"SitOutActionCommand", &bind<SitOutActionCommand>},
        {"SplitActionCommand", &bind<SplitActionCommand>},
        {"StandActionCommand", &bind<StandActionCommand>},
        {"SurrenderActionCommand", &bind<SurrenderActionCommand>},
        {"TipDealerActionCommand", &bind<TipDealerActionCommand>},
        {"TournamentBustOutActionCommand", &bind<TournamentBustOutActionCommand>},
        {"TournamentSoonActionCommand", &bind<TournamentSoonActionCommand>},
        {"TournamentStartedActionCommand", &bind<TournamentStartedActionCommand>},
        {"WaitingForBetsActionCommand", &bind<WaitingForBetsActionCommand>},
        {"WinActionCommand", &bind<WinActionCommand>},
        {"YourTurnActionCommand", &bind<YourTurnActionCommand>},
    };
    return table;
}

}  // namespace

void bindTableActionCommands(NamedSignalCommandMap& map) {
    // Bound by its literal name, apart from the loop, so it does not depend on the list of table
    // actions.
    bind<DefaultTableActionCommand>(map, "DefaultTableAction");
    for (const std::string_view action : GameContextTables::tableActions()) {
        const auto command = GameContextTables::actionCommand(action);
        // This command has no row in the map, so without the skip the check below would throw for
        // its action.
        if (command == "TournamentEndedActionCommand") continue;
        // An action without a command name gets end(), just as an unknown name does, so the single
        // check below covers both cases.
        const auto it = command ? binders().find(*command) : binders().end();
        // Thrown in the middle of the loop: actions handled earlier are already bound by then, and
        // later ones are not.
        if (it == binders().end()) throw std::logic_error("The table action " + std::string(action) + " has no command");
        // For an action whose command name is HitActionCommand, this calls bind<HitActionCommand>,
        // which maps that class to the action's own name rather than to the command's.
        it->second(map, std::string(action));
    }
}

}  // namespace lumi
