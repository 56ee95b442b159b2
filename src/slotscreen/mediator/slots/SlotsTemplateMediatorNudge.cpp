// The nudge steps of a spin answer: "nudge" moves the reels by the step's nudges and
// "nudge_award" counts the step's win into the meter, step after step, then the award check.

#include <algorithm>

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/value/Object.h"
#include "slots/dataModel/slots/NudgeOutcome.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/util/ReelEngine.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

// The step a nudge state's payload names; 0 without one.
int32_t stepIndex(const std::shared_ptr<StatePayload>& payload) {
    if (!payload || !payload->hasBody()) return 0;
    auto body = payload->body().asObject();
    return body ? static_cast<int32_t>(body->get("index").asNumber().value_or(0)) : 0;
}

// Puts the step number under "index", the key stepIndex reads back. The position in the step loop
// travels in the state payload this way, and no member has to hold it.
Value stepBody(int32_t index) {
    auto body = Object::make();
    body->set("index", Value(index));
    return Value(body);
}

}  // namespace

// Plays one step and picks the way on: "check_award" when the index is past the last step,
// "nudge_award" at once when no reel moves, or else the reels move and nudgesComplete_ leads to
// "nudge_award". With two steps the flow is nudge 0, award 0, nudge 1, award 1, nudge 2, and that
// last entry finds no step and leaves.
void SlotsTemplateMediator::onNudgeEntered(const std::shared_ptr<StatePayload>& payload) {
    auto view = slotView();
    auto state = machine_->getState("nudge");
    if (!view || !state) return;
    view->killHighlightLines(false, true);
    const int32_t index = stepIndex(payload);
    const std::size_t steps = spinResponse_ ? spinResponse_->nudgeOutcomes.size() : 0;
    // A missing answer counts as zero steps, so it leaves here as well.
    if (index < 0 || static_cast<std::size_t>(index) >= steps) {
        changeStateAsync("check_award", "onNudgeEntered", {}, NUDGE_STEP_DELAY);
        return;
    }
    const auto& step = spinResponse_->nudgeOutcomes[static_cast<std::size_t>(index)];
    // Copied because the move runs later from a callback, and the answer that owns the list may
    // have been replaced by then.
    const std::vector<int32_t> nudges = step ? step->nudges : std::vector<int32_t>{};
    // all_of is also true for an empty list, so a null step or one without nudges goes straight to
    // its award and does not wait for a movement that will not start.
    if (std::all_of(nudges.begin(), nudges.end(), [](int32_t n) { return n == 0; })) {
        changeStateAsync("nudge_award", "onNudgeEntered", stepBody(index), NUDGE_STEP_DELAY);
        return;
    }
    // Heard before the move is arranged below, so that the end of the nudge cannot come before its
    // listener.
    if (nudgesComplete_) {
        auto award = whileAlive([index](SlotsTemplateMediator& m) {
            m.changeStateAsync("nudge_award", "onNudgesComplete", stepBody(index), NUDGE_STEP_DELAY);
        });
        state->listenerManager().addOnceListener(*nudgesComplete_, [award](const ValueList&) { award(); });
    }
    auto move = whileAlive([nudges](SlotsTemplateMediator& m) { m.doNudge(nudges); });
    if (auto wait = view->onNudge(nudges)) {
        state->listenerManager().addSignalListener(*wait, std::function<void()>([move] { move(); }), true);
    } else if (auto scheduler = state->processManager()) {
        // Without reel-script rules for the nudge phase the reels move after a fixed pause.
        scheduler->delayCall(move, NUDGE_FALLBACK_DELAY);
    }
}

void SlotsTemplateMediator::doNudge(const std::vector<int32_t>& nudges) {
    auto view = slotView();
    if (view && view->reelEngine()) view->reelEngine()->nudgeReels(nudges);
}

// Counts the step's win, then returns to "nudge" with the next index. That state, not this one,
// decides whether another step is left.
void SlotsTemplateMediator::onNudgeAwardEntered(const std::shared_ptr<StatePayload>& payload) {
    auto view = slotView();
    auto state = machine_->getState("nudge_award");
    if (!view || !state) return;
    const int32_t index = stepIndex(payload);
    const std::size_t steps = spinResponse_ ? spinResponse_->nudgeOutcomes.size() : 0;
    if (index < 0 || static_cast<std::size_t>(index) >= steps) {
        changeStateAsync("check_award", "onNudgeAwardEntered", {}, NUDGE_STEP_DELAY);
        return;
    }
    const auto& step = spinResponse_->nudgeOutcomes[static_cast<std::size_t>(index)];
    if (step && step->payout() > 0) {
        // Added to what the meter already shows, so the steps add up: a meter at 50 and a step
        // paying 20 give 70.
        controls_->setWinAmount(controls_->winMeterAmount() + step->payout());
        view->highlightMBallStyle(&step->outcomes, 1);
    }
    auto next = whileAlive([index](SlotsTemplateMediator& m) {
        m.changeStateAsync("nudge", "onNudgeAwardEntered", stepBody(index + 1), NUDGE_STEP_DELAY);
    });
    // Without a running count there is no target to wait for, so the next step is asked for at
    // once.
    if (!controls_->isBangingUp()) {
        next();
        return;
    }
    using M = SlotsTemplateMediator;
    auto& listeners = state->listenerManager();
    // The next step hangs on the target signal alone. The spin button and the spacebar below just
    // hurry the count towards it.
    listeners.addOnceListener(controls_->targetReachedSignal(), [next](const ValueList&) { next(); });
    auto finish = whileAlive([](M& m) { m.controls_->quickBangBangupOdometer(); });
    listeners.addOnceListener(controls_->spinButtonSignal(), [finish](const ValueList&) { finish(); });
    listeners.addOnceListener(controls_->spacebarSignal(), [finish](const ValueList&) { finish(); });
}

}  // namespace lumi
