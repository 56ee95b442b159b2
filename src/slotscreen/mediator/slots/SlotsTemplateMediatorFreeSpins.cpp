// The free-spin series up to its first spin: the counts, the wait after the award, the intro
// with its start prompt or its pick, the automatic start and the start itself.

#include <cmath>
#include <string>

#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/clock/DelayedCall.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/tween/Animation.h"
#include "resources/sounds/MiniSoundManager.h"
#include "server/dataModel/FreeSpins.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/slots/SlotsWin.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/states/slots/SlotsShowPaylinesState.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

// Takes a free-spin series from its award to its first spin, with the states of machine_ bound to
// mediator methods by name. The award state waits for a modal popup, highlights the award and
// enters the intro with the answer as payload. The intro fills the counters, plays its animation
// and then starts by itself, by a press or by a pick. These ways meet in onFreeSpinsButtonClicked,
// which hides the prompt, and the hidden prompt leads to the spin state. A null spinResponse_
// means a series resumed without an awarding spin, which starts without waiting.
Value answerValue(const std::shared_ptr<SlotsBetResponse>& response) {
    return response ? Value(std::static_pointer_cast<HostObject>(response)) : Value();
}

// A null event counts as an ended touch, because the space bar and the timed starts call the same
// handlers with nullptr. A real event is judged by its first touch, and one without touches does
// not count.
bool touchEnded(const TouchEvent* event) {
    return !event || (!event->touches().empty() && event->touches().front().phase() == TouchPhase::Ended);
}

}  // namespace

// --- Binding ---

void SlotsTemplateMediator::bindFreeSpinStates() {
    using M = SlotsTemplateMediator;
    using P = const std::shared_ptr<StatePayload>&;
    // States are matched by name, so a machine that lacks one of them just gets no handler for it.
    // The payload is passed on for the intro's entry alone, as that handler reads the awarding
    // answer from it.
    machine_->forAllStates([&](VTGState& state) {
        const std::string& name = state.name();
        if (name == "waiting_for_free_spins") {
            bindPhase(state, "entered", [](M& m, P) { m.onWaitingForFreeSpinsEntered(); });
        } else if (name == "free_spins_intro") {
            bindPhase(state, "entered", [](M& m, P p) { m.onFreeSpinsIntroEntered(p); });
            bindPhase(state, "tearDown", [](M& m, P) { m.onFreeSpinsIntroTearDown(); });
        } else if (name == "free_spins_spin") {
            bindPhase(state, "enteringGuard", [](M& m, P) { m.onFreeSpinsSpinEnteringGuard(); });
            bindPhase(state, "entered", [](M& m, P) { m.onFreeSpinsSpinEntered(); });
            bindPhase(state, "tearDown", [](M& m, P) { m.onFreeSpinsSpinTearDown(); });
        } else if (name == "free_spins_show_paylines") {
            bindPhase(state, "entered", [](M& m, P) { m.onFreeSpinsShowPaylinesEntered(); });
            bindPhase(state, "tearDown", [](M& m, P) {
                if (auto view = m.slotView()) view->killHighlightLines();
            });
        } else if (name == "free_spins_summary") {
            bindPhase(state, "entered", [](M& m, P) { m.onFreeSpinsSummaryEntered(); });
        }
    });
    // The cast gives null when the state is absent or of another class, and the handler is then
    // not set. The capture is weak because the state belongs to the mediator's own machine, and a
    // strong one could keep the mediator alive through it.
    if (auto paylines = std::dynamic_pointer_cast<SlotsShowPaylinesState>(machine_->getState("free_spins_show_paylines"))) {
        std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
        paylines->highlightOutcomesHandler = [weak] {
            if (auto self = std::static_pointer_cast<M>(weak.lock())) self->freeSpinHighlightOutcomes();
        };
    }
}

// --- Counts ---

int32_t SlotsTemplateMediator::numFreeSpinsAvailable() const {
    // Without a bank there are no spins to report. When the view is gone, the record is looked up
    // under gameId_ instead of the view's spec id.
    if (!bank_) return 0;
    auto view = slotView();
    return bank_->getFreeSpins(view ? view->specId() : gameId_)->spins;
}

bool SlotsTemplateMediator::hasFreeSpins() const { return numFreeSpinsAvailable() > 0; }

// --- Waiting after the award ---

void SlotsTemplateMediator::onWaitingForFreeSpinsEntered() {
    auto state = machine_->getState("waiting_for_free_spins");
    if (!state) return;
    checkPendingRewards();
    // This step may run now or after a popup closes, so it checks the state again before it
    // highlights anything. The highlight's end checks once more, since the state can change while
    // the lines play.
    auto highlight = whileAlive([](SlotsTemplateMediator& m) {
        if (m.currentStateName() != "waiting_for_free_spins") return;
        // One start however the highlight ends (played out or skipped).
        auto started = std::make_shared<bool>(false);
        m.highlightFreeSpinOutcome(m.spinResponse_, m.whileAlive([started](SlotsTemplateMediator& self) {
            if (*started || self.currentStateName() != "waiting_for_free_spins") return;
            *started = true;
            self.startFreeSpins();
        }));
        if (auto view = m.slotView(); view && view->localSoundManager())
            view->localSoundManager()->playSoundFromList("freeSpinsSuccess");
    });
    auto queue = popupQueue();
    // A modal popup holds the highlight back until the queue's popup signal. The listener sits on
    // this state and fires once, so a later popup does not highlight the award again.
    if (queue && queue->waitingForModalPopup()) {
        state->listenerManager().addOnceListener(queue->popupSignal(), [highlight](const ValueList&) { highlight(); });
        return;
    }
    highlight();
}

void SlotsTemplateMediator::highlightFreeSpinOutcome(const std::shared_ptr<SlotsBetResponse>& response,
                                                     std::function<void()> onComplete) {
    highlightAwardLines(response, SlotsTemplateView::WIN_TYPE_FREE_SPINS, std::move(onComplete));
}

void SlotsTemplateMediator::startFreeSpins() {
    // The pick flag is cleared here, before the intro opens, so that onPickFreeSpinsStart accepts
    // one pick for this award.
    freeSpinPicked_ = false;
    const double delay = spec_ ? spec_->freeSpinEntryDelay : 0;
    // The answer travels as the payload body, from which onFreeSpinsIntroEntered takes the payout
    // of the awarding spin. Without a spec the change has no delay.
    changeStateAsync("free_spins_intro", "startFreeSpins", answerValue(spinResponse_), delay);
}

// --- The intro ---

void SlotsTemplateMediator::onFreeSpinsIntroEntered(const std::shared_ptr<StatePayload>& payload) {
    auto view = slotView();
    auto state = machine_->getState("free_spins_intro");
    if (!view || !state || !bank_) return;
    // Clearing the flag lets onFreeSpinsButtonClicked start once for this entry; left set from an
    // earlier series, it would refuse the start.
    freeSpinStarted_ = false;
    std::shared_ptr<SlotsBetResponse> answer;
    if (payload && payload->hasBody()) answer = payload->body().asHost<SlotsBetResponse>();
    // The listener must be in place before the transition animation is played below, or an
    // animation that completes inside that call would go unnoticed and the intro would not move
    // on.
    listenInState(*state, &view->freeSpinTransitionInCompleteSignal(),
                  [](SlotsTemplateMediator& m, const ValueList&) { m.freeSpinTransitionInComplete(); });
    refreshSpinResponseVariables("onStateChange");
    controls_->disableOtherControls();
    controls_->hideMaxBetButton();
    auto record = bank_->getFreeSpins(view->specId());
    // In a tournament the counters and the win amount are left as they are here;
    // onFreeSpinsIntroTearDown adds the new spins to the total instead.
    if (!isTournament()) {
        // Despite its name this number counts up: onDelayedFreeSpin adds 1 at each start it
        // counts. With 10 spins in the record the pair begins as 0 and 10, and the first start
        // makes it 1 and 10.
        controls_->setFreeSpinsRemainingAmount(0);
        controls_->setFreeSpinsTotalAmount(record->spins);
        // A record that already holds winnings belongs to a series in progress, so its sum is
        // shown again rather than starting from 0.
        if (record->totalWinnings > 0) {
            controls_->setFreeSpinWinAmount(record->totalWinnings);
        } else if (spec_ && spec_->showTotalWinAmtInFreeSpin) {
            // The awarding spin's payout becomes the base on which the series' winnings are shown.
            // With a payout of 200 and a first free spin that wins 50, doFreeSpinReelsStopped
            // shows 250. A missing answer or a payout that is not finite gives a base of 0.
            respinStartWithWinAmount_ = answer && std::isfinite(answer->payout) ? answer->payout : 0;
        } else {
            respinStartWithWinAmount_ = 0;
            controls_->setFreeSpinWinAmount(0);
        }
    }
    setContextValue("numberFreeSpins", Value(record->spins));
    setContextValue("gameMode", Value("freeSpin"));
    double awardingPayout = 0;
    if (answer) {
        // The first winning outcome that carries free spins supplies the payout, and later ones
        // are not added. The value stays 0 when there is no answer or no such outcome.
        for (const auto& outcome : answer->outcomes) {
            if (std::dynamic_pointer_cast<SlotsWin>(outcome) && outcome->freeSpins > 0) {
                awardingPayout = outcome->payout;
                break;
            }
        }
    }
    setContextValue("freeSpinPayout", Value(awardingPayout));
    view->setInFreeSpins(true);
    controls_->hideControls();
    controls_->showSkipButton();
    if (spec_ && spec_->hideSkipButtonInFreeSpin) controls_->hideSkipButtonText();
    view->killHighlightLines();
    controls_->quickBangBangupOdometer();
    // The argument is true when no answer is held. freeSpinTransitionInComplete makes the same
    // test to decide whether to start at once.
    view->playFreeSpinTransitionInAnimation(!spinResponse_);
    // The phase runs beside the intro; nothing waits for it.
    view->onFreeSpinStart();
    if (auto sounds = view->localSoundManager()) {
        // The running music is stopped before the free-spin music starts; the other way round the
        // stop would hit the new music.
        sounds->stopMusic();
        sounds->playMusicFromList("freeSpinsMusic");
        sounds->playSoundFromList("freeSpinIntro");
    }
}

void SlotsTemplateMediator::freeSpinTransitionInComplete() {
    auto view = slotView();
    auto state = machine_->getState("free_spins_intro");
    // The animation may complete after the state has moved on, and a late signal must not start a
    // second series.
    if (!view || !state || currentStateName() != "free_spins_intro") return;
    if (!spinResponse_) {
        // Back at a machine with spins pending: the series goes on at once.
        onFreeSpinsButtonClicked(nullptr);
        return;
    }
    // On a machine with this control the player has to pick, so no automatic start is scheduled
    // and the method ends here.
    if (view->hasControl("Free.SubBonus")) {
        listenForFreeSpinStart(*state, &SlotsTemplateMediator::onPickFreeSpinsStart);
        return;
    }
    // The award animation gets no follow-up step, so it runs beside the start timing below and
    // does not hold it up.
    if (spec_ && spec_->showFreeSpinAwardsBeforeTouch && spinResponse_->freeSpinsAwarded > 0) playSpinsAwarded({});
    auto start = [](SlotsTemplateMediator& m) { m.onFreeSpinsButtonClicked(nullptr); };
    if (spec_ && spec_->hideFreeSpinIntro) {
        // With the intro hidden there is no prompt to press, so a timer alone starts the series.
        // The empty name keeps this call out of freeSpinIntroCall_.
        delayGlobalFreeSpinCall(start, spec_->freeSpinStartDelay, {});
        return;
    }
    // The timer and the player's press compete. Whichever comes first sets freeSpinStarted_ and
    // cancels the named call, so the loser changes nothing.
    delayGlobalFreeSpinCall(start, FREE_SPIN_AUTO_START_DELAY, FREE_SPIN_INTRO_CALL);
    listenForFreeSpinStart(*state, &SlotsTemplateMediator::onFreeSpinsButtonClicked);
}

// The handler must accept a null event, which is what the space bar sends. Without a stage the
// space bar remains the sole input.
void SlotsTemplateMediator::listenForFreeSpinStart(VTGState& state, void (SlotsTemplateMediator::*handler)(TouchEvent*)) {
    auto view = slotView();
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    auto call = [weak, handler](TouchEvent* event) {
        if (auto self = std::static_pointer_cast<SlotsTemplateMediator>(weak.lock())) ((*self).*handler)(event);
    };
    // The old touch connection is dropped first, so one connection at most is held and
    // freeSpinIntroTouch_ can end it.
    freeSpinIntroTouch_.disconnect();
    if (auto stage = view ? view->stage() : nullptr) {
        // This listener is not a one-time one, because a press begins with phases that do not
        // count; the handler waits for the ended phase through touchEnded.
        freeSpinIntroTouch_ = state.listenerManager().addEventListener<TouchEvent>(
            *stage, TouchEvent::TOUCH, std::function<void(TouchEvent&)>([call](TouchEvent& e) { call(&e); }));
    }
    state.listenerManager().addOnceListener(controls_->spacebarSignal(), [call](const ValueList&) { call(nullptr); });
}

// Plays an animation named after the awarded count, so 10 spins look for "10_SpinsAwarded". The
// follow-up runs after it, or at once when the view, answer, animation or scheduler is missing, so
// a lacking animation cannot stall the series.
void SlotsTemplateMediator::playSpinsAwarded(std::function<void()> then) {
    auto view = slotView();
    if (!view || !spinResponse_) {
        if (then) then();
        return;
    }
    const std::string name = std::to_string(spinResponse_->freeSpinsAwarded) + "_SpinsAwarded";
    auto played = view->hasAnimation(name) ? view->playAnimation(name) : nullptr;
    auto scheduler = view->localProcessManager();
    if (!played || !scheduler) {
        if (then) then();
        return;
    }
    // The callback is set before the tween is handed to the scheduler, so its completion cannot be
    // missed.
    if (then) played->setCallback(TweenEvent::Complete, [then](Animation&, const ValueList&) { then(); });
    scheduler->addTween(name, played);
}

void SlotsTemplateMediator::onPickFreeSpinsStart(TouchEvent* touch) {
    // Touches other than an ended one, second picks and picks outside the intro are dropped. The
    // flag is set before the animation or delay begins, which would otherwise be open to another
    // pick.
    if (!touchEnded(touch) || freeSpinPicked_ || currentStateName() != "free_spins_intro") return;
    freeSpinPicked_ = true;
    auto start = [](SlotsTemplateMediator& m) { m.onFreeSpinsButtonClicked(nullptr); };
    if (spinResponse_ && spinResponse_->freeSpinsAwarded > 0) {
        playSpinsAwarded(whileAlive(start));
    } else {
        delayGlobalFreeSpinCall(start, FREE_SPIN_PICK_START_DELAY, FREE_SPIN_INTRO_CALL);
    }
}

void SlotsTemplateMediator::onFreeSpinsButtonClicked(TouchEvent* touch) {
    auto view = slotView();
    auto state = machine_->getState("free_spins_intro");
    // The start can be asked for by a touch, the space bar, a timer or the end of an animation,
    // and freeSpinStarted_ lets the first valid request through alone.
    if (!touchEnded(touch) || !view || !state || currentStateName() != "free_spins_intro" || freeSpinStarted_) return;
    freeSpinStarted_ = true;
    cancelFreeSpinIntroCall();
    if (auto sounds = view->localSoundManager()) sounds->playSoundFromList("freeSpinsStart");
    keepAlive();
    freeSpinIntroTouch_.disconnect();
    // The listener goes on before the prompt is told to hide, since a prompt without an animation
    // to play can report completion within that call.
    state->listenerManager().addOnceListener(controls_->hideFreeSpinPromptCompleteSignal(),
                                             [call = whileAlive([](SlotsTemplateMediator& m) {
                                                  m.freeSpinHidePromptComplete();
                                              })](const ValueList&) { call(); });
    view->hideFreeSpinTransition(!spinResponse_);
}

void SlotsTemplateMediator::freeSpinHidePromptComplete() {
    // On the intro's scheduler: the prompt may hide inside the start itself.
    changeStateAsync("free_spins_spin", "freeSpinHidePromptComplete");
}

void SlotsTemplateMediator::onFreeSpinsIntroTearDown() {
    freeSpinIntroTouch_.disconnect();
    // The total was not set on entry in a tournament, so the record's spins are added now: a shown
    // total of 10 and a record of 5 give 15. Respins do not count towards it, and a missing spec
    // is treated as not being respins.
    if (isTournament() && bank_ && !(spec_ && spec_->freeSpinsAreRespins)) {
        auto view = slotView();
        const int32_t spins = bank_->getFreeSpins(view ? view->specId() : gameId_)->spins;
        controls_->setFreeSpinsTotalAmount(controls_->freeSpinsTotalAmount() + spins);
    }
    controls_->showFreeSpinControls();
}

// --- Calls on the global scheduler, which the screen's removal cancels ---

void SlotsTemplateMediator::delayGlobalFreeSpinCall(std::function<void(SlotsTemplateMediator&)> step, double delay,
                                                    std::string_view name) {
    // The mediator's own scheduler stands in when there is no global one; with neither, the step
    // is dropped and does not run.
    std::shared_ptr<BaseProcessManager> scheduler = globalScheduler_;
    if (!scheduler) scheduler = localProcessManager();
    if (!scheduler) return;
    // The step is wrapped so that it does nothing once the mediator is gone, as a global scheduler
    // can outlive it.
    auto call = scheduler->delayCallNamed(whileAlive(std::move(step)), delay, name);
    if (!call) return;
    // The list holds weak pointers, so finished calls are swept out before a new one is added and
    // the list does not grow over a long session.
    std::erase_if(globalFreeSpinCalls_, [](const std::weak_ptr<DelayedCall>& c) { return c.expired(); });
    globalFreeSpinCalls_.push_back(call);
    // The intro's automatic start gets a handle of its own, since a press must cancel it without
    // touching the other delayed calls.
    if (name == FREE_SPIN_INTRO_CALL) freeSpinIntroCall_ = call;
}

void SlotsTemplateMediator::cancelFreeSpinIntroCall() {
    if (!freeSpinIntroCall_) return;
    freeSpinIntroCall_->cancel();
    if (globalScheduler_) globalScheduler_->remove(freeSpinIntroCall_.get());
    freeSpinIntroCall_.reset();
}

// The intro call goes first because its own handle must be released as well as its entry in the
// list. Entries whose call has already expired are skipped.
void SlotsTemplateMediator::cancelGlobalFreeSpinCalls() {
    cancelFreeSpinIntroCall();
    for (const auto& weak : globalFreeSpinCalls_) {
        auto call = weak.lock();
        if (!call) continue;
        call->cancel();
        if (globalScheduler_) globalScheduler_->remove(call.get());
    }
    globalFreeSpinCalls_.clear();
}

}  // namespace lumi
