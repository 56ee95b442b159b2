// The slot flow's mirrored server variables, the bet list after a level-up and the player's
// competition score.

#include <cmath>
#include <string>

#include "platform/value/Value.h"
#include "server/dataModel/CompetitionPlayer.h"
#include "server/dataModel/FreeSpins.h"
#include "server/dataModel/SlotsPlayer.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/serialization/MapperValues.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/dataModel/spec/SpinResponseVariable.h"
#include "slots/model/SlotsBankModel.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

// Both names go into the key, so two variables that read the same server name under different
// client names get separate cache entries. For example, "a" and "b" give "(a.b)".
std::string cacheKey(const SpinResponseVariable& variable) {
    return "(" + variable.serverVar + "." + variable.clientVar + ")";
}

}  // namespace

// Values come from one of two sources: the player's stored state while there is no spin answer, or
// the answer's own variables once there is one. Both end in the same cache, and refresh runs on
// the cached clones, not on the spec's or the answer's objects.
void SlotsTemplateMediator::refreshSpinResponseVariables(std::string_view reason) {
    auto view = slotView();
    if (!view) return;
    if (!spinResponse_) {
        // A machine just opened: the values come from the player's stored state of this machine.
        if (!spec_ || !player_ || !player_->slotsPlayer) return;
        const auto& states = player_->slotsPlayer->themeState;
        const auto found = states.find(std::to_string(view->specId()));
        if (found == states.end() || found->second.isNullish()) return;
        // A variable that the stored state lacks is skipped: it gets no cache entry here and is
        // not refreshed.
        for (const auto& variable : spec_->spinResponseVariables) {
            if (!variable) continue;
            const Value value = mapper::readKey(found->second, variable->serverVar);
            if (value.isNullish()) continue;
            auto& cached = spinResponseVariablesCache_[cacheKey(*variable)];
            if (!cached) cached = variable->clone();
            // A stored value that does not convert to a number becomes NaN.
            cached->currentValue = value.asNumber().value_or(std::nan(""));
            cached->refresh(view.get(), reason);
        }
        // The context values further down need a spin answer, so this path leaves them untouched.
        return;
    }
    for (const auto& variable : spinResponse_->spinResponseVariables) {
        if (!variable) continue;
        auto& cached = spinResponseVariablesCache_[cacheKey(*variable)];
        // A new clone already carries the answer's value. An existing one stays in the cache and
        // only takes over the new number.
        if (!cached) {
            cached = variable->clone();
        } else if (cached->currentValue != variable->currentValue) {
            cached->currentValue = variable->currentValue;
        }
        cached->refresh(view.get(), reason);
    }
    setContextValue("endingChips", Value(spinResponse_->endingChips));
    setContextValue("payout", Value(spinResponse_->payout));
    setContextValue("freeSpinsRemaining", Value(spinResponse_->freeSpinsRemaining));
    setContextValue("freeSpinsAwarded", Value(spinResponse_->freeSpinsAwarded));
    if (bank_) setContextValue("totalWinnings", Value(bank_->getFreeSpins(view->specId())->totalWinnings));
}

// The level itself is not used; the new bets come from the last spin answer, and without a list
// there nothing changes. The player's default bet and bet list are both written before
// initDefaultLineBet is called.
void SlotsTemplateMediator::levelChanged(int32_t) {
    if (!spinResponse_ || !spinResponse_->validLineBets || !player_) return;
    player_->defaultLineBet = controls_->selectedLineBet();
    player_->validLineBets = *spinResponse_->validLineBets;
    controls_->initDefaultLineBet();
}

// Moves the player's score on by the payout and keeps the previous one in lastScore. A score of
// 500 and a payout of 120 give lastScore 500 and score 620. The list is sorted last, when the new
// score is in place.
void SlotsTemplateMediator::updateCompetitionPlayer(double payout) {
    if (!player_) return;
    const auto& entry = player_->competitionPlayer();
    if (!entry) return;
    entry->lastScore = entry->score;
    // An entry without a score starts from 0 rather than staying unknown for good.
    entry->score = (std::isfinite(entry->score) ? entry->score : 0) + payout;
    entry->bangUpDuration = controls_->winAmountDuration();
    player_->sortCompetitionPlayers();
}

}  // namespace lumi
