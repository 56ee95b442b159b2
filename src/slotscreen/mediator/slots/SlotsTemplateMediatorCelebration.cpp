// The slot flow's win celebration: the paylines and big-win states, the celebration step,
// the end of a spin, the big-win presentation with the payout frame and the wait for the
// win count-up.

#include <cmath>
#include <memory>
#include <string>

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "core/model/ConsoleModel.h"
#include "core/model/DelayedEventsModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/clock/DelayedCall.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/tween/Animation.h"
#include "screen/util/AnimationUtil.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/slots/ProgressiveState.h"
#include "slots/dataModel/slots/ProgressiveTier.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/states/slots/SlotsBigWinState.h"
#include "slots/states/slots/SlotsShowPaylinesState.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/ISlotsProgressiveView.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

// Presents a booked win and brings the spin to its end. On "show_paylines", winCelebration either
// moves to the bonus wait or highlights the lines and arranges onGameOver; on "big_win", a delayed
// step plays the animation and queues the payout frame, whose end leads to handleSpinContinue.
// Both states use the same highlight routine, which treats free spins, auto play and big wins
// differently. Steps that depend on the win meter wait for its count-up through runWhenCountDone.
// The jackpot flags come from the award check and are cleared in winCelebration.
constexpr const char* kTournamentEnded = "TOURNAMENT_ENDED";
constexpr const char* kBigWinGroup = "BigWin_BG_Anim";

// A NaN or infinite multiplier would spoil the amounts shown with the lines, so it is replaced by
// 1.
double answerMultiplier(const SlotsBetResponse& response) {
    return std::isfinite(response.multiplier) ? response.multiplier : 1;
}

}  // namespace

// Runs the step at once if the meter is not counting, or else once when it reaches its target. The
// step is dropped if the mediator is gone, but not when the state changes, so it must cope with a
// later state itself.
void SlotsTemplateMediator::runWhenCountDone(std::function<void(SlotsTemplateMediator&)> step) {
    auto call = whileAlive(std::move(step));
    // The controller's own subscription: it outlives the state that asked.
    if (controls_->isBangingUp()) {
        listenerManager().addOnceListener(controls_->targetReachedSignal(), [call](const ValueList&) { call(); });
    } else {
        call();
    }
}

// --- Show paylines ---

void SlotsTemplateMediator::onShowPaylinesEntered() {
    // Lets the player spin again while the wins are shown, unless the tournament has ended; the
    // celebration starts in both cases.
    auto state = machine_->getState("show_paylines");
    if (!state) return;
    listenInState(*state, showPaytable_.get(), [](SlotsTemplateMediator& m, const ValueList& values) {
        // A signal without a value, or with one that is not a number, opens the paytable at 0.
        m.showPaytable(values.empty() ? 0 : static_cast<int32_t>(values[0].asNumber().value_or(0)));
    });
    if (bank_ && bank_->state() == kTournamentEnded) {
        // The ended tournament takes over, so the spin, long-press and bank listeners are not
        // connected.
        changeStateAsync("tournament_ended", "onShowPaylinesEntered");
    } else {
        // The spin button and the space bar share one handler, so both start a bet in the same
        // way.
        auto spin = [](SlotsTemplateMediator& m, const ValueList&) { m.doBetSpin(); };
        listenInState(*state, &controls_->spinButtonSignal(), spin);
        listenInState(*state, &controls_->spacebarSignal(), spin);
        if (bank_) {
            listenInState(*state, &bank_->onStateChange(),
                          [](SlotsTemplateMediator& m, const ValueList&) { m.onStateChange(); });
        }
        listenInState(*state, &controls_->spinLongPressSignal(),
                      [](SlotsTemplateMediator& m, const ValueList&) { m.onStartAutoSpins(); });
        // The controls open after their listeners are connected, so the first press already has a
        // receiver.
        controls_->showControls();
        controls_->enableSpin();
    }
    // The celebration runs before the delayed events are released, so the bonus outcome and the
    // highlight are settled first.
    winCelebration();
    if (delayedEvents_) {
        delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_ONREELSSTOP);
        delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_ONNONTOURNAMENTREELSSTOP);
    }
}

void SlotsTemplateMediator::winCelebration() {
    winCelebrationDelayCall_.reset();
    // Stored for the bonus flow: makeBonusGameView reads the name of the bonus result from it.
    bonusOutcome_ = hasBonusGameOutcome(spinResponse_);
    if (bonusOutcome_) {
        // A bonus leaves before any payline highlight or game-over call is set up; the waiting
        // state does its own highlight.
        changeStateAsync("waiting_for_bonus_game", "winCelebration");
        return;
    }
    // The handler is taken from the current state, so nothing is highlighted here if the flow is
    // no longer on the paylines.
    auto state = machine_ ? machine_->currentState() : nullptr;
    if (auto paylines = std::dynamic_pointer_cast<SlotsShowPaylinesState>(state);
        paylines && paylines->highlightOutcomesHandler) {
        paylines->highlightOutcomesHandler();
    }
    // A flag left by a jackpot spin that went to "big_win" is consumed here, one a celebration.
    if (hasMysteryJackpot_) {
        // A celebration that clears a flag does not schedule onGameOver. If both flags are set,
        // the mystery one goes first and the progressive one waits for the next celebration.
        hasMysteryJackpot_ = false;
    } else if (hasProgressiveJackpot_) {
        hasProgressiveJackpot_ = false;
    } else if (controls_->isBangingUp()) {
        // While the meter counts, the end of the game waits for the target; otherwise it comes
        // after a fixed delay under a name.
        runWhenCountDone([](SlotsTemplateMediator& m) { m.onGameOver(); });
    } else if (auto scheduler = localProcessManager()) {
        scheduler->delayCallNamed(whileAlive([](SlotsTemplateMediator& m) { m.onGameOver(); }), GAME_OVER_DELAY,
                                  GAME_OVER_CALL);
    }
}

// Closes a spin: rewards, challenge progress, controls, and then the store or promotions. The
// order matters, because the later steps depend on the tests before them.
void SlotsTemplateMediator::onGameOver() {
    checkPendingRewards();
    auto view = slotView();
    // With free spins pending or running the round is not over, so just the pending rewards are
    // checked.
    if (freeSpinsPending() || (view && view->inFreeSpins())) return;
    if (checkChallengeProgress_) checkChallengeProgress_->dispatch();
    controls_->enableOtherControls();
    // A tournament stops here, so neither the store nor promotions are queued during it.
    if (isTournament()) return;
    if (!canAffordSpin()) {
        // Auto play is stopped before the store is queued, and before the auto play test that
        // follows.
        killAutoSpin();
        queueStore();
    }
    // While auto play is on, these two steps are left to onContinueAutoSpinsEntered, which runs
    // them between spins.
    if (!controls_->autoPlayEnabled()) {
        queuePromotions();
        checkFtueComplete();
    }
}

// --- Highlights ---

void SlotsTemplateMediator::highlightOutcomes(const std::vector<std::shared_ptr<SlotsOutcome>>* outcomes,
                                              double betMultiplier, std::function<void()> onComplete) {
    if (auto view = slotView()) view->highlightMBallStyle(outcomes, betMultiplier, std::move(onComplete));
}

// Chooses how the wins are shown and whether the state ends by itself. Of the four cases, just the
// last one, auto play without a big win, pops the state when the highlight is done.
void SlotsTemplateMediator::betSpinHighlightOutcomes() {
    auto response = spinResponse_;
    if (!response) return;
    const double multiplier = answerMultiplier(*response);
    if (freeSpinsPending()) {
        // A jackpot that also awarded free spins: the wins show once and the big win goes on to
        // the free spins through its own continuation.
        highlightOutcomes(&response->outcomes, multiplier, [] {});
        return;
    }
    if (!controls_->autoPlayEnabled()) {
        // The machine rests here, the wins looping, until the next press.
        highlightOutcomes(&response->outcomes, multiplier);
        killAutoSpin();
        return;
    }
    // A big win under auto play must not pop the state here, because the big-win flow continues
    // the spin itself. Testing the same answer again does not count the win twice.
    if (hasBigWin(response)) {
        highlightOutcomes(&response->outcomes, multiplier);
        return;
    }
    // One pass, then the spin ends and auto play goes on; a pass that ends after the state was
    // left returns nothing.
    const std::string highlighted = currentStateName();
    highlightOutcomes(&response->outcomes, multiplier, whileAlive([highlighted](SlotsTemplateMediator& m) {
                          if (m.currentStateName() == highlighted) m.popState("betSpinHighlightOutcomes");
                      }));
}

// --- Big win ---

void SlotsTemplateMediator::onBigWinEntered(const std::shared_ptr<StatePayload>& payload) {
    // The flag was raised by the award check to announce this state and has done its work on
    // entry.
    hasBigWin_ = false;
    std::shared_ptr<SlotsBetResponse> response;
    if (payload && payload->hasBody()) response = payload->body().asHost<SlotsBetResponse>();
    // A payload without an answer falls back to the stored one.
    if (!response) response = spinResponse_;
    if (auto state = std::dynamic_pointer_cast<SlotsBigWinState>(machine_->getState("big_win"));
        state && state->highlightOutcomesHandler) {
        state->highlightOutcomesHandler();
    }
    if (auto scheduler = localProcessManager()) {
        // The answer is captured as a shared pointer, so the delayed display shows this spin's win
        // even if the stored answer is replaced meanwhile.
        scheduler->delayCall(whileAlive([response](SlotsTemplateMediator& m) { m.displayBigWin(response); }),
                             BIG_WIN_DISPLAY_DELAY);
    }
    // The bet and spin controls stay off during the presentation; "show_paylines" enables the spin
    // again.
    controls_->disableBetSpinControls();
    controls_->setSpinButtonText(SPIN_TEXT);
    if (delayedEvents_) {
        delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_ONREELSSTOP);
        delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_ONNONTOURNAMENTREELSSTOP);
    }
}

// Plays an animation during the count-up and its closing one afterwards: "OnBigWin" is followed by
// "OnBigWinComplete". Both tweens are registered under their own names so that they can be stopped
// individually.
void SlotsTemplateMediator::playBigWinAnimation(const std::string& name) {
    auto view = slotView();
    auto scheduler = localProcessManager();
    if (!view || !scheduler) return;
    if (auto played = view->playAnimation(name)) scheduler->addTween(name, played);
    const std::string complete = name + "Complete";
    runWhenCountDone([name, complete](SlotsTemplateMediator& m) {
        // The view and the scheduler are fetched again because the count may end much later, when
        // either can be gone.
        auto v = m.slotView();
        auto s = m.localProcessManager();
        if (!v || !s) return;
        s->killTween(name);
        // A closing animation still running from an earlier call is stopped before the new one
        // starts.
        s->killTween(complete);
        if (auto played = v->playAnimation(complete)) s->addTween(complete, played);
    });
}

void SlotsTemplateMediator::displayBigWin(const std::shared_ptr<SlotsBetResponse>& response) {
    auto view = slotView();
    if (!view || !response) return;
    if (touchEmitter_) {
        touchEmitter_->stop();
        touchEmitter_->setVisible(false);
    }
    // The tiers are marked before the animation and the frame, so the banner shows its winners
    // along with them.
    if (response->progressiveState) markProgressiveWinners(*response, response->getProgressiveOutcomes());
    const int count = view->getControlGroupLength(kBigWinGroup);
    for (int i = 0; i < count; ++i) {
        if (auto control = view->getControlFromGroup(kBigWinGroup, i, true))
            AnimationUtil::animate(control, std::string_view(SlotsTemplateView::PAY_ANIMATION));
    }
    const int32_t bestTier = response->bestProgressiveTierWon();
    // The progressive animation needs both a won tier and a spec that asks for it; otherwise the
    // normal one plays.
    playBigWinAnimation(bestTier >= 0 && spec_ && spec_->hasProgressiveCelebration ? "OnProgressiveWin" : "OnBigWin");
    auto bigWin = machine_->getState("big_win");
    if (!bigWin) return;
    // The frame is told this is a big win even when a jackpot alone led here. The progressive
    // amount is passed as 0 unless the jackpot flag is set.
    showPayoutFrame(bigWin->listenerManager(), response->spinPayout(), true, hasMysteryJackpot_,
                    hasProgressiveJackpot_ ? response->progressivePayout() : 0, bestTier, "singleSpin",
                    whileAlive([](SlotsTemplateMediator& m) { m.bigWinWaitForBangup(); }),
                    response->ogRewardSignedData.empty() ? Value() : Value(response->ogRewardSignedData));
}

// Writes the won amounts into the answer's progressive state, shares that state with the model and
// lights the banner. It returns the tiers it accepted: with four tiers in the state, jackpots for
// tiers 1, 7 and -1 give just 1, with a warning for 7 and none for -1.
std::vector<int32_t> SlotsTemplateMediator::markProgressiveWinners(
    const SlotsBetResponse& response, const std::vector<std::shared_ptr<SlotsProgressiveJackpot>>& jackpots) {
    const auto& state = response.progressiveState;
    std::vector<int32_t> tiers;
    if (!state) return tiers;
    for (const auto& jackpot : jackpots) {
        if (!jackpot || jackpot->tierIndex == -1) continue;
        const int32_t tier = jackpot->tierIndex;
        // The tier comes from the server: one the state lacks is left out.
        if (tier < 0 || static_cast<size_t>(tier) >= state->tiers.size() || !state->tiers[size_t(tier)]) {
            if (ConsoleModel* log = console())
                log->logWarning(mediatorName() + "::markProgressiveWinners: no progressive tier " + std::to_string(tier));
            continue;
        }
        tiers.push_back(tier);
        // If two jackpots name the same tier, the later payout replaces the earlier one and the
        // tier is listed twice.
        state->tiers[size_t(tier)]->won = jackpot->payout;
    }
    // Shared: the stored state stays when the answer goes at the next spin.
    if (progressive_) progressive_->states()[response.specId] = state;
    if (auto banner = controls_->progressiveBanner()) {
        for (int32_t tier : tiers) banner->playWinner(tier);
        // The winners are reset after the count-up, by which time the banner may be gone, so it is
        // held weakly.
        std::weak_ptr<ISlotsProgressiveView> weakBanner = banner;
        runWhenCountDone([weakBanner, tiers](SlotsTemplateMediator&) {
            if (auto b = weakBanner.lock())
                for (int32_t tier : tiers) b->resetWinner(tier);
        });
    }
    return tiers;
}

// Queues the payout frame, or skips it where none can be shown, and runs the continuation in
// either case. The caller's listener manager decides how long the frame's end is heard: both
// callers pass that of their state, so leaving the state drops the continuation.
void SlotsTemplateMediator::showPayoutFrame(ListenerManager& listeners, double winAmount, bool bigWin,
                                            bool mysteryJackpot, double progressiveWinAmount, int32_t progressiveTier,
                                            std::string winType, std::function<void()> onComplete,
                                            Value ogRewardSignedData) {
    auto view = slotView();
    // A null callback means the big-win continuation. The bonus summary passes an empty lambda,
    // which is not null and so does nothing.
    std::function<void()> next =
        onComplete ? std::move(onComplete) : whileAlive([](SlotsTemplateMediator& m) { m.bigWinWaitForBangup(); });
    auto frame = view ? view->payoutView() : nullptr;
    auto queue = popupQueue();
    if (!spec_ || !spec_->usePayoutFrame || !frame || !queue) {
        // Without a frame the flow goes on about one frame later.
        if (auto scheduler = localProcessManager()) scheduler->delayCall(next, NO_FRAME_DELAY);
    } else {
        // The type is set before the frame is queued, so it is ready when the popup's turn comes.
        const std::string type = bigWinFrameType(winAmount, winType);
        if (type == "Bonus") frame->setBigWinTypeBonus();
        else if (type == "Super") frame->setBigWinTypeSuper();
        else if (type == "Huge") frame->setBigWinTypeHuge();
        else frame->setBigWinTypeBig();
        // Read now and captured by value, like the other arguments, because the popup may open
        // after this call has returned.
        const bool autoSpin = controls_->autoPlayEnabled();
        std::weak_ptr<SlotsTemplatePayoutFrameView> weakFrame = frame;
        queue->enqueue("ShowBigWin", [=](PopupQueue::Done done) {
            auto f = weakFrame.lock();
            // The frame can disappear while it waits in the queue; reporting the popup as done
            // lets the queue go on.
            if (!f) {
                done();
                return;
            }
            f->initPayoutFrameAndPlay(winAmount, bigWin, mysteryJackpot, progressiveWinAmount, progressiveTier, autoSpin,
                                      winType, ogRewardSignedData, done);
        });
        if (payoutFinished_)
            listeners.addOnceListener(*payoutFinished_, [next](const ValueList&) { next(); }, "payoutFrameFinished");
    }
    if (view) view->playWinVoiceDialog("payoutFrameDialog", 2);
}

// Continues after the payout frame. Under auto play it first lets the meter finish counting,
// unless the player stops auto play; with auto play off or the count finished it continues at
// once.
void SlotsTemplateMediator::bigWinWaitForBangup() {
    auto state = machine_ ? machine_->getState("big_win") : nullptr;
    if (state && controls_->autoPlayEnabled() && controls_->isBangingUp()) {
        // Whichever comes first continues; the other then does nothing.
        auto continued = std::make_shared<bool>(false);
        listenInState(*state, &controls_->autoplayStopSignal(), [continued](SlotsTemplateMediator& m, const ValueList&) {
            if (*continued) return;
            *continued = true;
            // Auto play is ended before the spin continues, so the continuation already sees it
            // stopped.
            m.killAutoSpin();
            m.handleSpinContinue();
        });
        listenInState(*state, &controls_->targetReachedSignal(), [continued](SlotsTemplateMediator& m, const ValueList&) {
            auto scheduler = m.localProcessManager();
            if (*continued || !scheduler) return;
            // The flag is tested again after the delay, because a stop press during it has already
            // continued the spin.
            scheduler->delayCall(m.whileAlive([continued](SlotsTemplateMediator& self) {
                                     if (*continued) return;
                                     *continued = true;
                                     self.handleSpinContinue();
                                 }),
                                 BANGUP_CONTINUE_DELAY);
        });
        return;
    }
    handleSpinContinue();
}

}  // namespace lumi
