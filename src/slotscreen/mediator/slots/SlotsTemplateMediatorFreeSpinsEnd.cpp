// The end of a free-spin series: the choice between summary and exit, leaving free-spin mode,
// the outro and the summary with its payout frame.

#include <algorithm>
#include <string>

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/statemachine/StatePayload.h"
#include "server/dataModel/FreeSpins.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {

// Ends a free-spin series and returns the screen to normal play. The record's winnings decide the
// route: a positive sum leads to the summary state, otherwise free-spin mode is left directly.
// Leaving the mode plays the outro, whose completion signal is handled by whichever state is
// current. The summary settles the player's balance and clears the record, then continues when
// both its payout frame and the outro are over, the latter tracked by freeSpinOutroDone_.
void SlotsTemplateMediator::stopFreeSpins() {
    auto view = slotView();
    if (!view || !bank_) return;
    auto record = bank_->getFreeSpins(view->specId());
    if (record->totalWinnings > 0) {
        // The summary leaves free-spin mode itself on entry, so it is not left here; doing both
        // would play the outro twice.
        changeStateAsync("free_spins_summary", "stopFreeSpins", {}, spec_ ? spec_->freeSpinExitDelay : 0);
    } else if (spec_ && spec_->showTotalWinAmtInFreeSpin && respinStartWithWinAmount_ > 0 && spinResponse_ &&
               spinResponse_->totalFreeSpinWinnings == 0) {
        // The series won nothing, but the awarding spin's payout is still on display, so the lines
        // are cleared with the request to keep the win amount. With a base of 200 and a server
        // total of 0 this branch is taken.
        exitFreeSpinMode(true);
    } else {
        exitFreeSpinMode();
    }
}

void SlotsTemplateMediator::exitFreeSpinMode(bool keepWinAmount) {
    auto view = slotView();
    if (!view) return;
    view->setInFreeSpins(false);
    view->killHighlightLines(false, keepWinAmount);
    controls_->hideFreeSpinControls();
    // The listener for the outro's end must exist before this call, as the outro may end inside
    // it. The spin state then pops itself, the payline state runs freeSpinTransitionOutComplete,
    // and the summary sets its flag.
    view->playFreeSpinTransitionOutAnimation();
    view->resetFreeSpinDirection();
    view->onFreeSpinOver();
    // An index of -1 means that no listed bet is selected, and just that case is repaired below.
    if (controls_->betIndex() != -1) return;
    const auto bets = controls_->validLineBets();
    const auto found = std::find(bets.begin(), bets.end(), controls_->lineBet());
    if (found != bets.end()) {
        // The index is the position of the current bet in the valid ones: with bets 10, 20 and 50
        // and a line bet of 20 it becomes 1, and the bet itself stays.
        controls_->setBetIndex(static_cast<int32_t>(found - bets.begin()));
        return;
    }
    // Neither the bar's bet nor the default may be listed: the nearest valid default is.
    const int32_t index = controls_->getDefaultLineBetIndex();
    // Here the current bet is not in the list, so index and bet are both set; changing one alone
    // would leave them disagreeing.
    controls_->setBetIndex(index);
    controls_->setLineBet(controls_->validLineBetAt(index));
}

void SlotsTemplateMediator::freeSpinTransitionOutComplete() {
    auto view = slotView();
    if (!view || !bank_ || currentStateName() != "free_spins_show_paylines") return;
    // The record is still unchanged at this point, because it is the summary that sets it to 0.
    // Without winnings there is nothing to sum up and the machine goes back to the state below.
    if (bank_->getFreeSpins(view->specId())->totalWinnings > 0) {
        changeStateAsync("free_spins_summary", "freeSpinTransitionOutComplete");
    } else {
        popStateAsync("freeSpinTransitionOutComplete");
    }
}

// --- The summary ---

void SlotsTemplateMediator::onFreeSpinsSummaryEntered() {
    auto view = slotView();
    auto state = machine_->getState("free_spins_summary");
    if (!view || !state) return;
    // The flag and its listener are prepared before exitFreeSpinMode starts the outro; clearing
    // the flag afterwards could erase an end already reported and leave the summary polling.
    freeSpinOutroDone_ = false;
    state->listenerManager().addOnceListener(view->freeSpinTransitionOutCompleteSignal(),
                                             [call = whileAlive([](SlotsTemplateMediator& m) {
                                                  m.freeSpinOutroDone_ = true;
                                              })](const ValueList&) { call(); });
    exitFreeSpinMode();
    auto response = spinResponse_;
    const bool tournament = isTournament();
    if (player_ && response) {
        player_->setTableBalance(response->endingChips);
        player_->setXp(response->endingXp);
    }
    // The winnings are cleared once the summary has begun, so the next series does not take them
    // for its own. The amounts below come from the server's answer and do not depend on the
    // record.
    if (bank_) bank_->getFreeSpins(view->specId())->totalWinnings = 0;
    if (!tournament) controls_->showMaxBetButton();
    const double total = response ? response->totalFreeSpinWinnings : 0;
    // The awarding spin's base is added to the server's total, so 200 and 350 show 550. A
    // tournament is left out because its win meter has already grown with each free spin.
    if (!tournament) controls_->setWinAmount(total + respinStartWithWinAmount_);
    auto next = whileAlive([](SlotsTemplateMediator& m) { m.freeSpinSummaryContinue(); });
    // Written as a negation so that a total that is not a number also takes this way.
    if (!(total > 0)) {
        // The series' own total was above 0 but the server's is not: nothing to show in a frame.
        next();
        return;
    }
    const bool big = hasBigWinFreeSpins(response);
    if (tournament) {
        next();
        return;
    }
    showPayoutFrame(state->listenerManager(), total, big, false, 0, -1, std::string(SlotsTemplateView::WIN_TYPE_FREE_SPINS),
                    next, response->ogRewardSignedData.empty() ? Value() : Value(response->ogRewardSignedData));
}

void SlotsTemplateMediator::freeSpinSummaryContinue() {
    auto view = slotView();
    if (!view || currentStateName() != "free_spins_summary") return;
    // The payout frame and the outro can finish in either order. While the outro runs, the method
    // schedules itself again, and the chain ends when the state changes or the view goes.
    if (!freeSpinOutroDone_) {
        if (auto scheduler = localProcessManager())
            scheduler->delayCall(whileAlive([](SlotsTemplateMediator& m) { m.freeSpinSummaryContinue(); }),
                                 FREE_SPIN_SUMMARY_POLL);
        return;
    }
    view->hideFreeSpinOutro();
    handleSpinContinue();
}

}  // namespace lumi
