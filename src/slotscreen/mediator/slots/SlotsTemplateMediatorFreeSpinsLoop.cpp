// The free-spin loop: the guard of each free spin, its delayed start and request, its answer
// and quick stop, the end of its reels with the series' counters, and a winning spin's paylines.

#include <cmath>
#include <string>

#include "core/controller/IStatsController.h"
#include "core/error/ErrorReporting.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/clock/DelayedCall.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/time/IClock.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/view/ScreenServices.h"
#include "server/dataModel/FreeSpins.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/serialization/Serialization.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/slots/ProgressiveState.h"
#include "slots/dataModel/slots/ProgressiveTier.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/signals/SlotsBetFailure.h"
#include "slots/states/slots/SlotsBaseSpinState.h"
#include "slots/util/ReelEngine.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/ISlotsProgressiveView.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

// Runs a free-spin series one spin at a time. doFreeSpin only schedules a start on the view's
// scheduler; onDelayedFreeSpin then spins, and the state's service function sends the request. The
// answer replaces spinResponse_ and arms the quick stop, and the end of the reels books the
// counters. A losing spin then schedules the next start or ends the series, while a winning one
// goes through "free_spins_show_paylines", whose highlight makes the same choice when it ends. The
// listener members are kept as handles, so that each subscription can be taken off before it is
// made again.
constexpr const char* kTournamentEnded = "TOURNAMENT_ENDED";

}  // namespace

// --- The free-spin state ---

void SlotsTemplateMediator::onFreeSpinsSpinEnteringGuard() {
    // No affordability test: the server pays for free spins.
    if (isTournament()) cancelForTournament();
}

// Binds everything the spin needs before doFreeSpin schedules it. If the view is gone or the state
// is not a SlotsBaseSpinState, nothing is bound and no spin is scheduled.
void SlotsTemplateMediator::onFreeSpinsSpinEntered() {
    auto view = slotView();
    auto state = std::dynamic_pointer_cast<SlotsBaseSpinState>(machine_->getState("free_spins_spin"));
    if (!view || !state) return;
    using M = SlotsTemplateMediator;
    listenInState(*state, betResponse_.get(), [](M& m, const ValueList& v) { m.onFreeSpinResponse(v); });
    // A lost free spin would otherwise leave the reels spinning for good: it fails as a paid
    // spin does (nothing was taken, so nothing is given back).
    listenInState(*state, betFailure_.get(), [](M& m, const ValueList& v) { m.onBetSpinBetFailure(v); });
    // A signal without a numeric first value is passed on as reel -1.
    listenInState(*state, reelStopped_.get(), [](M& m, const ValueList& v) {
        m.onReelStopped(v.empty() ? -1 : static_cast<int32_t>(v[0].asNumber().value_or(-1)));
    });
    listenForFreeSpinReelsStopped(*state);
    listenForFreeSpinOutroReturn(*state);
    state->spinServiceCallFunction = whileAlive([](M& m) { m.freeSpinServiceCall(); });
    doFreeSpin();
}

// Takes the earlier subscription off before adding a new one, so that repeated calls leave a
// single listener. It is called on entry and again after each losing spin, because
// onFreeSpinReelsStopped removes the listener when it handles a stop.
void SlotsTemplateMediator::listenForFreeSpinReelsStopped(VTGState& state) {
    if (freeSpinReelsStopped_ && reelsStopped_) state.listenerManager().removeSignalListener(*reelsStopped_, freeSpinReelsStopped_);
    freeSpinReelsStopped_ = ListenerManager::signalListener(
        [call = whileAlive([](SlotsTemplateMediator& m) { m.onFreeSpinReelsStopped(); })](const ValueList&) { call(); });
    if (reelsStopped_) state.listenerManager().addSignalListener(*reelsStopped_, freeSpinReelsStopped_);
}

void SlotsTemplateMediator::listenForFreeSpinOutroReturn(VTGState& state) {
    auto view = slotView();
    // One return at a time, on the state's own scheduler: the outro may end inside the call
    // that started it.
    if (!view || freeSpinOutroReturn_.connected()) return;
    // Once the outro has fired, the connection is spent and a later call may bind again; until
    // then the test above turns further calls into no-ops.
    freeSpinOutroReturn_ = state.listenerManager().addOnceListener(
        view->freeSpinTransitionOutCompleteSignal(),
        [call = whileAlive([](SlotsTemplateMediator& m) { m.popStateAsync("freeSpinTransitionOut"); })](
            const ValueList&) { call(); });
}

// The next visit binds afresh. An outro connection left over from this visit would make
// listenForFreeSpinOutroReturn return early and leave the new visit without its return.
void SlotsTemplateMediator::onFreeSpinsSpinTearDown() {
    freeSpinOutroReturn_.disconnect();
    freeSpinReelsStopped_.reset();
    freeSpinQuickStop_.reset();
    if (!isTournament()) controls_->showMaxBetButton();
}

// Schedules the next free spin rather than starting it; the request and the reels follow in
// onDelayedFreeSpin.
void SlotsTemplateMediator::doFreeSpin() {
    auto view = slotView();
    if (!view) return;
    view->killHighlightLines();
    // A start already pending is kept, so calling this twice does not give two spins. The delay is
    // in milliseconds and the scheduler takes seconds: without a reel engine, 500 becomes 0.5. The
    // call sits on the view's scheduler, not the state's, so it can outlast the state.
    if (!delayedFreeSpin_) {
        if (auto window = view->localProcessManager()) {
            const double ms = view->reelEngine() ? view->reelEngine()->msBetweenFreeSpins : 500;
            delayedFreeSpin_ = window->delayCallNamed(whileAlive([](SlotsTemplateMediator& m) { m.onDelayedFreeSpin(); }),
                                                      ms / 1000, DELAYED_FREE_SPIN_CALL);
        }
    }
    if (spec_ && spec_->reverseReelsInFreeSpin) view->setFreeSpinDirection();
    if (freeSpinsSpinSignal_) freeSpinsSpinSignal_->dispatch();
}

// Resetting the handle matters as much as the cancel: doFreeSpin schedules nothing while
// delayedFreeSpin_ is set.
void SlotsTemplateMediator::cancelDelayedFreeSpin() {
    if (!delayedFreeSpin_) return;
    delayedFreeSpin_->cancel();
    if (auto view = slotView(); view && view->localProcessManager()) view->localProcessManager()->remove(delayedFreeSpin_.get());
    delayedFreeSpin_.reset();
}

void SlotsTemplateMediator::onDelayedFreeSpin() {
    auto view = slotView();
    if (!view) return;
    // A tournament that ended during the pause gets no further spin; the machine moves to its end
    // state instead.
    if (bank_ && bank_->state() == kTournamentEnded) {
        delayedFreeSpin_.reset();
        changeStateAsync("tournament_ended", "onDelayedFreeSpin");
        return;
    }
    // Cleared before the state test below, so that a start which is dropped there does not block
    // the next doFreeSpin.
    delayedFreeSpin_.reset();
    if (auto window = view->localProcessManager()) window->removeByName(std::string_view(DELAYED_FREE_SPIN_CALL));
    // A start left over from a series that is over spins nothing.
    if (currentStateName() != "free_spins_spin") return;
    // The amount goes up by one with each start, for example from 2 to 3. It is left alone only in
    // a tournament whose free spins are respins.
    if (!(isTournament() && spec_ && spec_->freeSpinsAreRespins))
        controls_->setFreeSpinsRemainingAmount(controls_->freeSpinsRemainingAmount() + 1);
    // Released when the next answer comes in.
    previousFreeSpinAnswer_ = spinResponse_;
    // The first stop attempt is armed by the spin after the engine's spin time.
    spin(spec_ && spec_->playSpinSoundInFreeSpins);
    controls_->enableSkipButton();
}

// Without a player, or with table id 0, there is no table to spin at, so the test spin call is
// made with the free type.
void SlotsTemplateMediator::freeSpinServiceCall() {
    if (!player_ || player_->tableId() == 0) {
        testSpinServiceCall(SlotsBetResponse::SPINTYPE_FREE);
        return;
    }
    if (slots_) slots_->freeSpin(player_->tableId());
}

// Takes in the answer of a free spin. A missing or wrongly typed answer changes nothing: the last
// answer stays in spinResponse_ and no quick stop is armed.
void SlotsTemplateMediator::onFreeSpinResponse(const ValueList& values) {
    auto response = values.empty() ? nullptr : values[0].asHost<SlotsBetResponse>();
    auto state = machine_->getState("free_spins_spin");
    if (!response || !state) return;
    auto previous = std::move(previousFreeSpinAnswer_);
    previousFreeSpinAnswer_.reset();
    // The same object may come back as the new answer; disposing of it then would destroy the
    // answer about to be used.
    if (previous && previous != response) {
        // A stored jackpot state lives on without the answer that brought it.
        previous->progressiveState.reset();
        Serialization::disposeObject(Value(std::static_pointer_cast<HostObject>(previous)));
    }
    // Until this assignment spinResponse_ may still point at the answer just disposed of, so
    // nothing that reads it may run in between.
    spinResponse_ = response;
    refreshSpinResponseVariables("onResponseReceived");
    // A second answer in the same visit would otherwise leave two quick-stop listeners on each
    // signal.
    if (freeSpinQuickStop_) {
        state->listenerManager().removeSignalListener(controls_->skipButtonSignal(), freeSpinQuickStop_);
        state->listenerManager().removeSignalListener(controls_->spacebarSignal(), freeSpinQuickStop_);
    }
    // One listener object serves both the skip button and the space bar, so a single handle is
    // enough to remove it from both. It is armed only here, once there is an answer to stop on.
    freeSpinQuickStop_ = ListenerManager::signalListener(
        [call = whileAlive([](SlotsTemplateMediator& m) { m.doFreeSpinQuickStop(); })](const ValueList&) { call(); });
    state->listenerManager().addSignalListener(controls_->skipButtonSignal(), freeSpinQuickStop_);
    state->listenerManager().addSignalListener(controls_->spacebarSignal(), freeSpinQuickStop_);
}

// While the view wants the reels kept spinning, the request repeats every 0.5 seconds until a stop
// may be tried. The state test ends the chain once the free-spin state is left.
void SlotsTemplateMediator::doFreeSpinQuickStop() {
    auto view = slotView();
    if (!view || currentStateName() != "free_spins_spin") return;
    if (!view->keepReelsSpinning()) {
        tryStop(true);
        return;
    }
    if (auto scheduler = localProcessManager())
        scheduler->delayCall(whileAlive([](SlotsTemplateMediator& m) { m.doFreeSpinQuickStop(); }), QUICKSTOP_RETRY_TIME);
}

// --- The reels of a free spin have stopped ---

void SlotsTemplateMediator::onFreeSpinReelsStopped() {
    auto view = slotView();
    auto state = machine_->getState("free_spins_spin");
    // Each answer's stop is handled once; the mark is set before any other work, so a repeated
    // signal for the same answer returns here.
    if (!view || !state || !spinResponse_ || spinResponse_->hasHandledReelStop()) return;
    spinResponse_->setHasHandledReelStop(true);
    if (freeSpinReelsStopped_ && reelsStopped_)
        state->listenerManager().removeSignalListener(*reelsStopped_, freeSpinReelsStopped_);
    freeSpinReelsStopped_.reset();
    if (freeSpinQuickStop_) {
        state->listenerManager().removeSignalListener(controls_->skipButtonSignal(), freeSpinQuickStop_);
        state->listenerManager().removeSignalListener(controls_->spacebarSignal(), freeSpinQuickStop_);
        freeSpinQuickStop_.reset();
    }
    controls_->disableSkipButton();
    listenForFreeSpinOutroReturn(*state);
    if (reelSoundId_ && view->localSoundManager()) view->localSoundManager()->stop(*reelSoundId_);
    reelSoundId_.reset();
    refreshSpinResponseVariables("onReelsStopped");
    // The view may hand back a signal to wait for before the results are booked; without one they
    // are booked at once.
    if (auto wait = view->onEndOfFreeSpin()) {
        auto next = whileAlive([](SlotsTemplateMediator& m) { m.doFreeSpinReelsStopped(); });
        state->listenerManager().addSignalListener(*wait, std::function<void()>([next] { next(); }), true);
        return;
    }
    doFreeSpinReelsStopped();
}

void SlotsTemplateMediator::doFreeSpinReelsStopped() {
    auto view = slotView();
    auto state = machine_->getState("free_spins_spin");
    // The wait for the view's signal may have outlasted the state, in which case nothing is
    // booked.
    if (!view || !state || currentStateName() != "free_spins_spin") return;
    const bool won = hasPayout();
    // A win leaves for the paylines after winCelebrationDelay_. A loss stays in this state, so the
    // reels-stopped listener removed earlier has to be put back for the next spin.
    if (won) {
        view->playWinVoiceDialog("winScoreDialog", 5);
        winCelebrationDelayCall_ =
            changeStateAsync("free_spins_show_paylines", "doFreeSpinReelsStopped", {}, winCelebrationDelay_);
    } else {
        if (view->localSoundManager()) view->localSoundManager()->playSoundFromList("allReelsStoppedSound");
        listenForFreeSpinReelsStopped(*state);
    }
    if (stats_) {
        Counter duration = IStatsController::FUNNEL_SPIN_DURATION.withLabel("free");
        duration.qualifier = std::to_string(gameId_);
        const double elapsed = static_cast<double>(ScreenServices::clock().monotonicMs() - spinStartTime_);
        stats_->event(duration, elapsed, 0, false, 1);
    }
    // Stays false without an answer or a bank, and a losing spin then ends the series.
    bool spinsLeft = false;
    if (auto response = spinResponse_; response && bank_) {
        auto record = bank_->getFreeSpins(view->specId());
        spinsLeft = record->spins > 0;
        const double spinPayout = response->spinPayout();
        // The counters are booked for wins and losses alike, which is why the return for a win
        // comes only after this block.
        record->totalWinnings += spinPayout;
        controls_->setFreeSpinsTotalAmount(controls_->freeSpinsTotalAmount() + response->freeSpinsAwarded);
        if (isTournament()) {
            controls_->setWinAmount(controls_->winMeterAmount() + spinPayout);
            if (player_) player_->setTournamentPayout(player_->tournamentPayout() + spinPayout);
        } else {
            // Shows the series' running total plus the win amount the respins started with: a
            // total of 250, a payout of 50 and a start of 100 show 400. In a tournament the payout
            // is added to the win meter's present amount instead.
            controls_->setFreeSpinWinAmount(record->totalWinnings + respinStartWithWinAmount_);
        }
        if (player_ && player_->competition()) updateCompetitionPlayer(spinPayout);
    }
    // The paylines state carries the series on after a win; starting a spin here as well would run
    // both at once.
    if (won) return;
    if (spinsLeft) {
        doFreeSpin();
    } else {
        stopFreeSpins();
    }
}

// --- A winning free spin's paylines ---

void SlotsTemplateMediator::onFreeSpinsShowPaylinesEntered() {
    auto view = slotView();
    auto state = machine_->getState("free_spins_show_paylines");
    if (!view || !state) return;
    using M = SlotsTemplateMediator;
    listenInState(*state, &view->freeSpinTransitionOutCompleteSignal(),
                  [](M& m, const ValueList&) { m.freeSpinTransitionOutComplete(); });
    // A press ends the highlight at once, and its end moves the series on.
    auto kill = [call = whileAlive([](M& m) {
                     if (auto v = m.slotView()) v->killHighlightLines();
                 })](const ValueList&) { call(); };
    // These are separate one-time listeners, so the space bar and the spin button can each end the
    // highlight once.
    state->listenerManager().addOnceListener(controls_->spacebarSignal(), kill);
    state->listenerManager().addOnceListener(controls_->spinButtonSignal(), kill);
    if (!(spec_ && spec_->hideSkipButtonInFreeSpin)) controls_->showSkipButton();
    controls_->enableSpin();
    if (spinResponse_) playProgressiveTiers(*spinResponse_);
    winCelebration();
    processReelStopEvents();
}

// The payouts are stored in the answer's progressive state before the banner is looked at, so they
// are kept even when there is no banner to animate.
void SlotsTemplateMediator::playProgressiveTiers(const SlotsBetResponse& response) {
    const std::vector<int32_t> tiers = storeProgressiveTiers(response, response.getProgressiveOutcomes());
    auto banner = controls_->progressiveBanner();
    auto scheduler = localProcessManager();
    if (!banner || tiers.empty()) return;
    for (int32_t tier : tiers) banner->playWinner(tier);
    if (!scheduler) return;
    // The reset comes 5 seconds later and must not keep the banner alive; if it is gone by then,
    // nothing is reset.
    std::weak_ptr<ISlotsProgressiveView> weakBanner = banner;
    scheduler->delayCall(
        [weakBanner, tiers] {
            if (auto b = weakBanner.lock())
                for (int32_t tier : tiers) b->resetWinner(tier);
        },
        FREE_SPIN_TIER_RESET_DELAY);
}

void SlotsTemplateMediator::freeSpinHighlightOutcomes() {
    auto response = spinResponse_;
    auto view = slotView();
    if (!response || !view) return;
    // A multiplier that is infinite or not a number counts as 1.
    const double multiplier = std::isfinite(response->multiplier) ? response->multiplier : 1;
    // Shared by all copies of the completion, so that the series moves on once even if the
    // highlight reports its end again.
    auto done = std::make_shared<bool>(false);
    highlightOutcomes(&response->outcomes, multiplier, whileAlive([done](SlotsTemplateMediator& m) {
                          if (*done || m.currentStateName() != "free_spins_show_paylines") return;
                          *done = true;
                          if (m.hasFreeSpins()) {
                              m.changeStateAsync("free_spins_spin", "freeSpinHighlightOutcomes");
                          } else {
                              // This goes on the global scheduler, so leaving the state does not
                              // drop it; the state is therefore tested again before the series is
                              // stopped.
                              m.delayGlobalFreeSpinCall(
                                  [](SlotsTemplateMediator& self) {
                                      if (self.currentStateName() == "free_spins_show_paylines") self.stopFreeSpins();
                                  },
                                  0, {});
                          }
                      }));
}

}  // namespace lumi
