/*
 * Turns another player's spin into one update of the bank model. execute sorts out whose spin it
 * is, and summarize folds the wins into a total, a symbol and a result class without touching any
 * shared state.
 */
#include "slots/command/slots/SpinActionCommand.h"

#include <algorithm>

#include "slots/dataModel/action/SpinAction.h"
#include "slots/model/SlotsBankModel.h"

namespace lumi {

SpinActionCommand::Summary SpinActionCommand::summarize(const SpinAction& spin) {
    Summary s;
    double best = 0;
    for (const auto& outcome : spin.wins) {
        if (!outcome) continue;
        s.total += outcome->payout;
        if (outcome->payout > best) {
            best = outcome->payout;
            if (!outcome->symbols.empty()) s.symbol = outcome->symbols.front();
        }
        uint32_t kind = SpinAction::RESULT_LOSE;
        if (outcome->bonusResult) {
            kind = SpinAction::RESULT_BONUS;
        } else if (outcome->freeSpins > 0) {
            kind = SpinAction::RESULT_SCATTER;
        }
        // The RESULT_ constants rise from lose to bonus, so the maximum keeps the strongest class
        // whatever the order of the outcomes.
        s.result = std::max(s.result, kind);
    }
    // A spin that won nothing is a loss even when it cost nothing (a bet of 0 would otherwise
    // make it a big win).
    if (s.result < SpinAction::RESULT_SCATTER && s.total > 0) {
        // With a line bet of 5 on 20 lines the bet is 100: a total of 200 is a big win, 150 a win
        // and 100 stays a loss. An unset line bet is NaN, which fails both comparisons and also
        // leaves a loss.
        const double totalBet = spin.lineBet * spin.linesPlayed;
        if (s.total >= BIG_WIN_THRESHOLD_MULTIPLIER * totalBet) {
            s.result = SpinAction::RESULT_BIG_WIN;
        } else if (s.total > totalBet) {
            s.result = SpinAction::RESULT_WIN;
        }
    }
    return s;
}

void SpinActionCommand::execute() {
    const auto spin = actionAs<SpinAction>();
    if (spin && spin->playerId != signedInPlayerId() && _slotsBankModel) {
        const Summary s = summarize(*spin);
        _slotsBankModel->spinOutcome(spin->seatNumber, spin->endingChips, s.total, s.symbol.value_or(""), s.result);
    }
    // Runs on every path, also for skipped spins, since an action left current holds up the ones
    // behind it.
    currentActionDone();
}

}  // namespace lumi
