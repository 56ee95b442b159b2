// The slot flow's award check: booking the win, choosing the next state, the big-win tests
// with their thresholds, the horn and the payout frame's type.

#include <cmath>
#include <string>

#include "core/model/ConsoleModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/clock/DelayedCall.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/dataModel/slots/NudgeOutcome.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/states/slots/SlotsBigWinState.h"
#include "slots/states/slots/SlotsShowPaylinesState.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

// Decides what a finished spin leads to and how large its win counts. On "check_award" the answer
// is tested for a payout, pending free spins or a bonus game; a win is booked on the meter and the
// player first, and then one next state is chosen, while a loss pops the state. The big-win tests
// share one ratio check that also counts the win for the player, so calling them has a side
// effect. The jackpot flags set here are read later, when the big win or the paylines are
// presented.
bool outcomeIs(const std::vector<std::shared_ptr<SlotsOutcome>>& outcomes, std::string_view kind) {
    for (const auto& outcome : outcomes)
        if (outcome && outcome->outcome == kind) return true;
    return false;
}

// A null answer becomes an empty Value, so the state payload does not wrap a null host object.
Value answerValue(const std::shared_ptr<SlotsBetResponse>& response) {
    return response ? Value(std::static_pointer_cast<HostObject>(response)) : Value();
}

}  // namespace

// --- Binding ---

void SlotsTemplateMediator::bindAwardStates() {
    using M = SlotsTemplateMediator;
    using P = const std::shared_ptr<StatePayload>&;
    // Handlers are attached by state name, so a machine that lacks one of these states simply gets
    // no handler for it.
    machine_->forAllStates([&](VTGState& state) {
        const std::string& name = state.name();
        if (name == "check_award") {
            bindPhase(state, "entered", [](M& m, P p) { m.onCheckAwardEntered(p); });
        } else if (name == "show_paylines") {
            bindPhase(state, "entered", [](M& m, P) { m.onShowPaylinesEntered(); });
        } else if (name == "big_win") {
            bindPhase(state, "entered", [](M& m, P p) { m.onBigWinEntered(p); });
        }
    });
    // The states keep this handler, so it holds the mediator weakly: it adds no ownership and does
    // nothing once the mediator is gone.
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    auto highlight = [weak] {
        if (auto self = std::static_pointer_cast<M>(weak.lock())) self->betSpinHighlightOutcomes();
    };
    // The cast leaves the handler unset when the state is missing or of another class; the callers
    // test the handler before they run it.
    if (auto paylines = std::dynamic_pointer_cast<SlotsShowPaylinesState>(machine_->getState("show_paylines")))
        paylines->highlightOutcomesHandler = highlight;
    if (auto bigWin = std::dynamic_pointer_cast<SlotsBigWinState>(machine_->getState("big_win")))
        bigWin->highlightOutcomesHandler = highlight;
}

// --- Check award ---

bool SlotsTemplateMediator::hasPayout() const { return spinResponse_ && spinResponse_->payout > 0; }

// Books a win and schedules the next state after the payload's delay, or ends the spin on a loss.
// A zero payout still takes the win path when free spins are pending or a bonus outcome is
// present.
void SlotsTemplateMediator::onCheckAwardEntered(const std::shared_ptr<StatePayload>& payload) {
    double delay = 0;
    if (payload && payload->hasBody()) {
        if (auto body = payload->body().asObject()) delay = body->get("delay").asNumber().value_or(0);
    }
    // A missing, negative or non-finite delay becomes 0, so the scheduled state change gets a
    // usable time.
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    auto view = slotView();
    auto response = spinResponse_;
    const bool freeSpins = freeSpinsPending();
    const auto bonus = hasBonusGameOutcome(response);
    if (response && (hasPayout() || freeSpins || bonus)) {
        // Booking comes before the state change, so the next state finds the meter and the balance
        // already updated.
        bookWin(*response);
        // Both flags are rewritten for each winning answer and outlast this state: displayBigWin
        // reads them for the payout frame and winCelebration clears them.
        hasMysteryJackpot_ = hasMysteryJackpot(*response);
        hasProgressiveJackpot_ = hasProgressiveJackpot(*response);
        const bool mystery = response->mysteryBonus && hasMysteryJackpot_;
        const bool progressive = response->hasProgressivePayout() && hasProgressiveJackpot_;
        // Free spins count as won when this answer awards some, or when it reports some remaining
        // and they are still pending.
        const bool freeSpinsWon =
            response->freeSpinsAwarded > 0 || (response->freeSpinsRemaining > 0 && freeSpins);
        std::string next;
        Value nextPayload;
        // The big-win test counts a big win, so it runs only when no jackpot decides.
        if (mystery || progressive || (hasBigWin(response) && !bonus && !freeSpinsWon)) {
            // A jackpot goes to "big_win" even with a bonus or free spins. Without a jackpot, a
            // bonus or won free spins keep the spin out of "big_win", however large the payout.
            hasBigWin_ = true;
            next = "big_win";
            nextPayload = answerValue(response);
            if (bigWinSignal_) bigWinSignal_->dispatch();
        } else {
            if (winSignal_) winSignal_->dispatch();
            if (view) view->playWinVoiceDialog("winScoreDialog", 5);
            // Free spins come before a bonus here. A bonus without them goes through
            // "show_paylines", where winCelebration sends it on to the bonus wait.
            next = freeSpinsWon ? "waiting_for_free_spins" : "show_paylines";
        }
        // The pending call is kept in a member until winCelebration drops it.
        winCelebrationDelayCall_ = changeStateAsync(next, "onCheckAwardEntered", nextPayload, delay);
        return;
    }
    // bookWin does not run on a loss, so a tournament balance is taken from the answer here.
    if (isTournament() && player_ && response) player_->setTableBalance(response->endingChips);
    if (view && view->localSoundManager()) view->localSoundManager()->playSoundFromList("allReelsStoppedSound");
    popStateAsync("onCheckAwardEntered");
    if (lossSignal_) lossSignal_->dispatch();
}

// Splits the booking between this spin and a later bonus. Without a bonus payout the whole win is
// booked now; with one, the bonus part is left for onBonusGameSummaryEntered to add.
void SlotsTemplateMediator::bookWin(SlotsBetResponse& response) {
    const bool tournament = isTournament();
    const double bonusPayout = response.bonusPayout();
    const double spinPayout = response.spinPayout();
    if (bonusPayout <= 0) {
        if (tournament) {
            // The nudge states have added the nudge wins already.
            controls_->setWinAmount(controls_->winMeterAmount() + response.payout - response.nudgePayout());
            // The tournament total takes the full payout, while the meter leaves out the nudge
            // part. With 50 on the meter and a payout of 30, of which 10 came from nudges, the
            // meter shows 70 and the total grows by 30.
            if (player_) player_->setTournamentPayout(player_->tournamentPayout() + response.payout);
        } else {
            controls_->setWinAmount(response.payout);
        }
        if (player_) player_->setTableBalance(response.endingChips);
    } else if (tournament) {
        // The meter accumulates in a tournament, so the spin's part is added to what it shows
        // instead of replacing it.
        controls_->setWinAmount(controls_->winMeterAmount() + spinPayout);
        if (player_) {
            player_->setTournamentPayout(player_->tournamentPayout() + response.payout - bonusPayout);
            // In a tournament the balance takes the full ending chips at once; just the meter and
            // the tournament total wait for the bonus summary.
            player_->setTableBalance(response.endingChips);
        }
    } else {
        // With 1000 ending chips and a bonus of 200, the balance is set to 800 below and the
        // summary later raises it to 1000.
        controls_->setWinAmount(spinPayout);
        // The bonus is booked at the bonus summary.
        if (player_) player_->setTableBalance(response.endingChips - bonusPayout);
    }
    if (player_ && player_->competition()) updateCompetitionPlayer(spinPayout);
}

// --- Outcome tests ---

std::shared_ptr<SlotsOutcome> SlotsTemplateMediator::hasBonusGameOutcome(
    const std::shared_ptr<SlotsBetResponse>& response) const {
    // Logs the reason and yields null, so an early exit is one statement; a missing console is
    // tolerated.
    auto warn = [this](const char* why) {
        if (ConsoleModel* log = console()) log->logWarning(mediatorName() + "::hasBonusGameOutcome: " + why);
        return nullptr;
    };
    if (!slotView()) return warn("no slot view");
    if (!response) return warn("no spin answer");
    for (const auto& outcome : response->outcomes) {
        // A null entry ends the search with null, even if a later outcome carries a bonus result.
        if (!outcome) return warn("a missing outcome");
        if (outcome->bonusResult) return outcome;
    }
    return nullptr;
}

bool SlotsTemplateMediator::hasMysteryJackpot(const SlotsBetResponse& response) {
    return outcomeIs(response.outcomes, SlotsBetResponse::MYSTERY_JACKPOT_OUTCOME);
}

// Looks through the spin's own outcomes first and then those of the nudge steps, since a jackpot
// may have landed in either.
bool SlotsTemplateMediator::hasProgressiveJackpot(const SlotsBetResponse& response) {
    if (outcomeIs(response.outcomes, SlotsBetResponse::JACKPOT_OUTCOME)) return true;
    for (const auto& step : response.nudgeOutcomes)
        if (step && outcomeIs(step->outcomes, SlotsBetResponse::JACKPOT_OUTCOME)) return true;
    return false;
}

// --- Big-win tests ---

bool SlotsTemplateMediator::bigWinThresholdExceeded(double totalBet, double amount, int32_t threshold,
                                                    const std::shared_ptr<SlotsBetResponse>& response) {
    // Written as a negated comparison so that NaN takes the fallback too, not just zero and
    // negative bets.
    if (!(totalBet > 0)) {
        // The bar's line bet is its valid line bet at its bet index, read range-checked; a bar
        // without one falls back to its total bet.
        const double multiplier = spec_ ? spec_->betMultiplier : 1;
        totalBet = controls_->lineBet() * multiplier;
        if (!(totalBet > 0)) totalBet = controls_->getTotalBet();
    }
    if (!(totalBet > 0)) return false;
    const int32_t effective = threshold == 0 ? DEFAULT_BIG_WIN_THRESHOLD : threshold;
    // The limit itself counts as big: with a bet of 100 and a threshold of 10, an amount of 1000
    // passes and 999 does not.
    const bool big = amount / totalBet >= effective;
    if (big && player_) {
        // Another test of the same answer (the highlight under auto play) counts nothing more.
        const bool counted = response && bigWinCountedFor_.lock() == response;
        // Without an answer there is nothing to compare with, so such a big win is counted at each
        // test.
        if (!counted) player_->setBigWinAchieved(gameId_);
        if (response) bigWinCountedFor_ = response;
    }
    return big;
}

bool SlotsTemplateMediator::hasBigWin(const std::shared_ptr<SlotsBetResponse>& response) {
    if (!response) return false;
    const double multiplier = spec_ ? spec_->betMultiplier : 1;
    // Without a spec the threshold is passed as 0, which the check replaces with its default.
    return bigWinThresholdExceeded(response->wager * multiplier, response->spinPayout(),
                                   spec_ ? spec_->bigWinThreshold : 0, response);
}

bool SlotsTemplateMediator::hasBigWinFreeSpins(const std::shared_ptr<SlotsBetResponse>& response) {
    if (!response) return false;
    const double multiplier = spec_ ? spec_->betMultiplier : 1;
    return bigWinWithHorn(response->freeSpinWager * multiplier, response->totalFreeSpinWinnings, response);
}

// Runs the threshold check and plays the horn when it passes. It is called for free-spin totals
// and bonus payouts; hasBigWin uses the silent check.
bool SlotsTemplateMediator::bigWinWithHorn(double totalBet, double amount,
                                           const std::shared_ptr<SlotsBetResponse>& response) {
    const int32_t threshold = spec_ ? spec_->bigWinThreshold : 0;
    const bool big = bigWinThresholdExceeded(totalBet, amount, threshold, response);
    auto view = slotView();
    if (big && view && view->localSoundManager())
        view->localSoundManager()->playSoundFromList(getBigWinSound(totalBet, amount, threshold));
    return big;
}

bool SlotsTemplateMediator::hasBigWinBonusGame(const std::shared_ptr<SlotsBetResponse>& response) {
    if (!response) return false;
    const double multiplier = spec_ ? spec_->betMultiplier : 1;
    return bigWinWithHorn(response->wager * multiplier, response->bonusPayout(), response);
}

bool SlotsTemplateMediator::hasBigWinBonusSkillGame(const std::shared_ptr<SlotsBetResponse>& response,
                                                    const Value& payloadBody) {
    const auto amount = payloadBody.asNumber();
    // A payload without a number is reported as a big win, with no horn and no count.
    if (!amount) return true;
    const double multiplier = spec_ ? spec_->betMultiplier : 1;
    // Without an answer the bet is passed as 0, and the threshold check then takes it from the
    // controls.
    return bigWinWithHorn(response ? response->wager * multiplier : 0, *amount, response);
}

std::string SlotsTemplateMediator::getBigWinSound(double totalBet, double amount, int32_t threshold) const {
    const double t = threshold == 0 ? DEFAULT_BIG_WIN_THRESHOLD : threshold;
    const double ratio = totalBet > 0 ? amount / totalBet : 0;
    // The larger limit is tested first. With a threshold of 10, a ratio of 20 gives the large
    // horn, 15 the medium one and 12 the plain one; a bet of zero makes the ratio 0 and so the
    // plain one.
    if (ratio >= 2 * t) return "bigWinHornSoundLarge";
    if (ratio >= 1.5 * t) return "bigWinHornSoundMedium";
    return "bigWinHornSound";
}

// Picks the payout frame's type from the kind of win first and its size second. Free spins that
// are really respins are judged by size like a normal spin.
std::string SlotsTemplateMediator::bigWinFrameType(double amount, std::string_view winType) const {
    const bool respins = spec_ && spec_->freeSpinsAreRespins;
    if ((winType == "freeSpins" && !respins) || winType == "bonus") return "Bonus";
    const int32_t threshold = spec_ && spec_->bigWinThreshold != 0 ? spec_->bigWinThreshold : DEFAULT_FRAME_TYPE_THRESHOLD;
    const double multiplier = spec_ ? spec_->betMultiplier : 1;
    double base = 0;
    if (spinResponse_) base = spinResponse_->wager > 0 ? spinResponse_->wager : spinResponse_->lineBet;
    if (!std::isfinite(base)) base = 0;
    // A wager of 10, a multiplier of 20 and a threshold of 10 give a line of 2000; a huge factor
    // of 2 then starts at 4000 and a super factor of 3 at 6000.
    const double line = base * multiplier * threshold;
    const double superX = spec_ ? spec_->bigWinThresholdSuperX : 0;
    const double hugeX = spec_ ? spec_->bigWinThresholdHugeX : 0;
    // Super is tested before huge because an amount over the higher limit passes both. A factor of
    // 1 or less switches its type off.
    if (superX > 1 && amount >= line * superX) return "Super";
    if (hugeX > 1 && amount >= line * hugeX) return "Huge";
    if (amount < line && respins) return "Bonus";
    return "Big";
}

}  // namespace lumi
