/*
 * Adds the card table's action types to the registry it is given, all in one call. The function
 * holds no state: what it does lands in that registry, and there is no result to check.
 * registerTablesClasses calls it as its last step, so a registry filled there has the actions
 * already, while code that needs the actions alone can call it directly. The types are template
 * arguments, which fixes the set when the program is compiled.
 */
#include "tables/util/TableActionClasses.h"

#include "core/record/ClassRegistry.h"
#include "tables/dataModel/action/BetAction.h"
#include "tables/dataModel/action/BlackjackAction.h"
#include "tables/dataModel/action/BustAction.h"
#include "tables/dataModel/action/ChipsAction.h"
#include "tables/dataModel/action/ChipsAddedAction.h"
#include "tables/dataModel/action/DealAction.h"
#include "tables/dataModel/action/DealerBlackjackAction.h"
#include "tables/dataModel/action/DealerCheckCardAction.h"
#include "tables/dataModel/action/DealerDoneAction.h"
#include "tables/dataModel/action/DoubleDownAction.h"
#include "tables/dataModel/action/EndOfHandAction.h"
#include "tables/dataModel/action/EndOfRoundAction.h"
#include "tables/dataModel/action/FinishedBettingAction.h"
#include "tables/dataModel/action/HandAction.h"
#include "tables/dataModel/action/HitAction.h"
#include "tables/dataModel/action/InsuranceAction.h"
#include "tables/dataModel/action/ItsYourTurnAction.h"
#include "tables/dataModel/action/LeaveAction.h"
#include "tables/dataModel/action/LoseAction.h"
#include "tables/dataModel/action/OfferInsuranceAction.h"
#include "tables/dataModel/action/PushAction.h"
#include "tables/dataModel/action/ReadyToPlayAction.h"
#include "tables/dataModel/action/ResolveInsuranceAction.h"
#include "tables/dataModel/action/RevealCardAction.h"
#include "tables/dataModel/action/ShuffleAction.h"
#include "tables/dataModel/action/SitAction.h"
#include "tables/dataModel/action/SitOutAction.h"
#include "tables/dataModel/action/SplitAction.h"
#include "tables/dataModel/action/StandAction.h"
#include "tables/dataModel/action/SurrenderAction.h"
#include "tables/dataModel/action/TipDealerAction.h"
#include "tables/dataModel/action/TournamentBustOutAction.h"
#include "tables/dataModel/action/TournamentSoonAction.h"
#include "tables/dataModel/action/TournamentStartedAction.h"
#include "tables/dataModel/action/WaitingForBets.h"
#include "tables/dataModel/action/WinAction.h"

namespace lumi {

void registerTableActionClasses(ClassRegistry& registry) {
    // No names are passed here, just types, so the name each record goes by is not chosen in this
    // function. A new action type needs two edits, its include above and its entry in this list;
    // with the include alone the program still builds, but this call does not add the type. The
    // entries run in alphabetical order, which makes a missing one easy to spot.
    registry.add<BetAction, BlackjackAction, BustAction, ChipsAction,
                 ChipsAddedAction, DealAction, DealerBlackjackAction, DealerCheckCardAction,
                 DealerDoneAction, DoubleDownAction, EndOfHandAction, EndOfRoundAction,
                 FinishedBettingAction, HandAction, HitAction, InsuranceAction,
                 ItsYourTurnAction, LeaveAction, LoseAction, OfferInsuranceAction,
                 PushAction, ReadyToPlayAction, ResolveInsuranceAction, RevealCardAction,
                 ShuffleAction, SitAction, SitOutAction, SplitAction,
                 StandAction, SurrenderAction, TipDealerAction, TournamentBustOutAction,
                 TournamentSoonAction, TournamentStartedAction, WaitingForBets, WinAction>();
}

}  // namespace lumi
