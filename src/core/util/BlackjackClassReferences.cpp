/*
 * Supplies the blackjack classes as one fixed table of references, each row tying a class name to
 * the creator kind that makes it, a dotted path and a number. The table is built on the first call
 * and shared by every later one, so callers read the same rows in the same order. Nothing here
 * creates an object or looks a name up; the rows are plain data for the caller to go through.
 */
#include "core/util/BlackjackClassReferences.h"

namespace lumi {

// Each row's first text equals the last piece of its dotted path: "HitAction" goes with
// "dataModel.action.HitAction", "TableSpec" with "dataModel.spec.TableSpec". A renamed class
// therefore needs both texts changed. Nothing here compares the two or looks for a name listed
// twice, so a slip in a new row compiles without notice. The creator kind is chosen row by row:
// BlackjackCard is the one row with LayoutElements, the others use Records. WaitingForBets is the
// one name under dataModel.action without the "Action" ending, so a search by that ending misses
// it.
const std::vector<ClassReference>& BlackjackClassReferences::classes() {
    // The table's action records, the challenge scenarios, the card and its animations, the
    // table spec.
    static const std::vector<ClassReference> list = {
        {"BetAction", ClassCreator::Records, "dataModel.action.BetAction", 12},
        {"BlackjackAction", ClassCreator::Records, "dataModel.action.BlackjackAction", 12},
        {"BustAction", ClassCreator::Records, "dataModel.action.BustAction", 12},
        {"ChipsAddedAction", ClassCreator::Records, "dataModel.action.ChipsAddedAction", 12},
        {"DealAction", ClassCreator::Records, "dataModel.action.DealAction", 12},
        {"DealerBlackjackAction", ClassCreator::Records, "dataModel.action.DealerBlackjackAction", 12},
        {"DealerCheckCardAction", ClassCreator::Records, "dataModel.action.DealerCheckCardAction", 12},
        {"DealerDoneAction", ClassCreator::Records, "dataModel.action.DealerDoneAction", 12},
        {"DoubleDownAction", ClassCreator::Records, "dataModel.action.DoubleDownAction", 12},
        {"EndOfHandAction", ClassCreator::Records, "dataModel.action.EndOfHandAction", 12},
        {"EndOfRoundAction", ClassCreator::Records, "dataModel.action.EndOfRoundAction", 12},
        {"FinishedBettingAction", ClassCreator::Records, "dataModel.action.FinishedBettingAction", 12},
        {"HandAction", ClassCreator::Records, "dataModel.action.HandAction", 12},
        {"HitAction", ClassCreator::Records, "dataModel.action.HitAction", 12},
        {"InsuranceAction", ClassCreator::Records, "dataModel.action.InsuranceAction", 12},
        {"ItsYourTurnAction", ClassCreator::Records, "dataModel.action.ItsYourTurnAction", 12},
        {"LeaveAction", ClassCreator::Records, "dataModel.action.LeaveAction", 12},
        {"LoseAction", ClassCreator::Records, "dataModel.action.LoseAction", 12},
        {"OfferInsuranceAction", ClassCreator::Records, "dataModel.action.OfferInsuranceAction", 12},
        {"PushAction", ClassCreator::Records, "dataModel.action.PushAction", 12},
        {"ReadyToPlayAction", ClassCreator::Records, "dataModel.action.ReadyToPlayAction", 12},
        {"ResolveInsuranceAction", ClassCreator::Records, "dataModel.action.ResolveInsuranceAction", 12},
        {"RevealCardAction", ClassCreator::Records, "dataModel.action.RevealCardAction", 12},
        {"SplitAction", ClassCreator::Records, "dataModel.action.SplitAction", 12},
        {"StandAction", ClassCreator::Records, "dataModel.action.StandAction", 12},
        {"ShuffleAction", ClassCreator::Records, "dataModel.action.ShuffleAction", 12},
        {"SitAction", ClassCreator::Records, "dataModel.action.SitAction", 12},
        {"SitOutAction", ClassCreator::Records, "dataModel.action.SitOutAction", 12},
        {"TipDealerAction", ClassCreator::Records, "dataModel.action.TipDealerAction", 12},
        {"WaitingForBets", ClassCreator::Records, "dataModel.action.WaitingForBets", 12},
        {"WinAction", ClassCreator::Records, "dataModel.action.WinAction", 12},
        {"TournamentStartedAction", ClassCreator::Records, "dataModel.action.TournamentStartedAction", 12},
        {"TournamentEndedAction", ClassCreator::Records, "dataModel.action.TournamentEndedAction", 12},
        {"TournamentSoonAction", ClassCreator::Records, "dataModel.action.TournamentSoonAction", 12},
        {"TournamentBustOutAction", ClassCreator::Records, "dataModel.action.TournamentBustOutAction", 12},
        {"DoubleDownScenario", ClassCreator::Records, "dataModel.spec.blackjack.DoubleDownScenario", 12},
        {"HitScenario", ClassCreator::Records, "dataModel.spec.blackjack.HitScenario", 12},
        {"FlushScenario", ClassCreator::Records, "dataModel.spec.blackjack.FlushScenario", 12},
        {"LossesInARowScenario", ClassCreator::Records, "dataModel.spec.blackjack.LossesInARowScenario", 12},
        {"ManyCardWinScenario", ClassCreator::Records, "dataModel.spec.blackjack.ManyCardWinScenario", 12},
        {"OfAKindScenario", ClassCreator::Records, "dataModel.spec.blackjack.OfAKindScenario", 12},
        {"StraightScenario", ClassCreator::Records, "dataModel.spec.blackjack.StraightScenario", 12},
        {"WinsInARowScenario", ClassCreator::Records, "dataModel.spec.blackjack.WinsInARowScenario", 12},
        {"BlackjackCard", ClassCreator::LayoutElements, "layout.extensions.BlackjackCard", 12},
        {"BasicCardFanAnimation", ClassCreator::Records, "tables.animation.BasicCardFanAnimation", 12},
        {"BasicCardDealAnimation", ClassCreator::Records, "tables.animation.BasicCardDealAnimation", 12},
        {"SpinCardDealAnimation", ClassCreator::Records, "tables.animation.SpinCardDealAnimation", 12},
        {"TableSpec", ClassCreator::Records, "dataModel.spec.TableSpec", 12},
    };
    // The reference stays valid after the call because the list is a function-local static: it is
    // built once, even when several threads make the first call together, and lasts until the
    // static objects are destroyed at program exit. A list without static would leave the caller
    // with a dangling reference. It is const, so callers cannot add or reorder rows; one that
    // needs a changed list has to copy it.
    return list;
}

}  // namespace lumi
