// The slot screen's phase hooks, free-spin and bonus-game transitions, reel blocker and the
// functions the theme's animations call on it.

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Label.h"
#include "resources/sounds/MiniSoundManager.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/DrumReel.h"
#include "slots/util/ReelEngine.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {

// Plays the theme's animations for the phases of a spin, free spins and the bonus game, and moves
// the screen on when they end. The free-spin and bonus transitions go through playTracked, which
// runs a completion step at the animation's end, or at once if there is nothing to play. Those
// steps switch reel sets, show or hide prompts and dispatch signals, holding the screen or signal
// weakly so that a late end does no harm. The phase hooks adjust symbols and the jackpot chest
// first, then return the wait of the phase's script rules.
void SlotsTemplateView::playTracked(std::string_view name, std::string_view id, std::function<void()> done,
                                    bool fromScripting) {
    std::shared_ptr<Animation> played;
    if (hasAnimation(name)) played = fromScripting ? playAnimationFromScripting(name) : playAnimation(name);
    // In this branch done runs before playTracked returns, so callers must have their state ready
    // before the call. It is also taken when the animation started but there is no window
    // scheduler to track it.
    if (!played || !windowScheduler_) {
        // Nothing to wait for: the step is over now.
        if (done) done();
        return;
    }
    if (done) played->setCallback(TweenEvent::Complete, [done](Animation&, const ValueList&) { done(); });
    // The id is what the completion steps later pass to killTween, so the two strings must match.
    windowScheduler_->addTween(id, played);
}

// --- Phase hooks ---

SlotsTemplateView::PhaseWait SlotsTemplateView::onEndOfSpin() { return runPhaseRules(ScriptEngine::PHASE_SPIN_END); }

SlotsTemplateView::PhaseWait SlotsTemplateView::onEndOfFreeSpin() {
    return runPhaseRules(ScriptEngine::PHASE_FREE_SPIN_END);
}

SlotsTemplateView::PhaseWait SlotsTemplateView::onFreeSpinStart() {
    // The symbols are prepared before the phase rules run, so that they are ready for the script
    // actions. onFreeSpinOver returns them under the same spec flag; the two must stay paired.
    if (spec_ && spec_->drawPayLineOverlayMultiplierSymbols) {
        initPaylineOverlayMultiplierSymbols();
        initStickyWildSymbols();
    }
    if (spec_) payoutView_->hideMysteryJackpotChest(spec_->hasMysteryJackpot);
    return runPhaseRules(ScriptEngine::PHASE_FREE_SPIN_MODE);
}

SlotsTemplateView::PhaseWait SlotsTemplateView::onFreeSpinOver() {
    if (spec_ && spec_->drawPayLineOverlayMultiplierSymbols) {
        returnPaylineOverlayMultiplierSymbols();
        returnStickyWildSymbols();
    }
    if (spec_ && spec_->hasMysteryJackpot) payoutView_->showMysteryJackpotChest();
    return runPhaseRules(ScriptEngine::PHASE_FREE_SPIN_OVER);
}

// --- Free spins ---

void SlotsTemplateView::playFreeSpinTransitionInAnimation(bool isResume) {
    std::weak_ptr<SlotsTemplateView> weak = self();
    // The signal goes last, so its listeners find the prompt shown and the free-spin reels and
    // symbols already active. Themes that use the base reels in free spins skip the switch but
    // still dispatch.
    auto complete = [weak] {
        auto view = weak.lock();
        if (!view) return;
        view->controls_->showFreeSpinPrompt();
        if (view->windowScheduler_) view->windowScheduler_->killTween("ShowFreeSpinIntro");
        if (view->spec_ && !view->spec_->useBaseReelsInFreeSpin) {
            view->setActiveReelSetIndex(FREE_SPINS_REEL_SET);
            if (view->reelEngine_) view->reelEngine_->setSymbolSetIndex(FREE_SPINS_REEL_SET, true);
        }
        view->freeSpinTransitionInComplete_->dispatch();
    };
    // A resumed game with its own animation skips the intro and completes at once;
    // "ResumeFreeSpin" itself is played later by hideFreeSpinTransition. Without that animation, a
    // resume shows the intro like a new start.
    if (isResume && hasAnimation("ResumeFreeSpin")) {
        complete();
        return;
    }
    if (auto label = std::dynamic_pointer_cast<ui::Label>(getControl("FreeSpin_Intro.SpinsAwarded"))) {
        const Value spins = getContextValue("numberFreeSpins");
        // A missing count clears the label, so no text from the layout or an earlier round
        // remains.
        label->setText(spins.isNullish() ? std::string() : Coercion::toText(spins));
    }
    playTracked("ShowFreeSpinIntro", "ShowFreeSpinIntro", complete);
}

void SlotsTemplateView::hideFreeSpinTransition(bool isResume) {
    std::weak_ptr<SlotsTemplateView> weak = self();
    auto complete = [weak] {
        auto view = weak.lock();
        if (!view) return;
        if (view->windowScheduler_) view->windowScheduler_->killTween("HideFreeSpinIntro");
        view->controls_->hideFreeSpinPrompt();
    };
    const bool resume = isResume && hasAnimation("ResumeFreeSpin");
    // Both animations are tracked under "HideFreeSpinIntro", so the single killTween in the
    // completion step fits whichever was played.
    playTracked(resume ? "ResumeFreeSpin" : "HideFreeSpinIntro", "HideFreeSpinIntro", complete);
}

void SlotsTemplateView::playFreeSpinTransitionOutAnimation() {
    std::weak_ptr<SlotsTemplateView> weak = self();
    // Mirrors the way in: the normal reels and symbols return before the signal is dispatched. The
    // music stops after the dispatch, so anything the listeners do comes first.
    playTracked("ShowFreeSpinOutro", "ShowFreeSpinOutro", [weak] {
        auto view = weak.lock();
        if (!view) return;
        if (view->windowScheduler_) view->windowScheduler_->killTween("ShowFreeSpinOutro");
        if (view->spec_ && !view->spec_->useBaseReelsInFreeSpin) {
            view->setActiveReelSetIndex(NORMAL_REEL_SET);
            if (view->reelEngine_) view->reelEngine_->setSymbolSetIndex(NORMAL_REEL_SET, true);
        }
        view->freeSpinTransitionOutComplete_->dispatch();
        if (const auto& sounds = view->localSoundManager()) sounds->stopMusic();
    });
}

void SlotsTemplateView::hideFreeSpinOutro() { playTracked("HideFreeSpinOutro", "HideFreeSpinOutro", {}); }

void SlotsTemplateView::setFreeSpinDirection() {
    // Only a drum engine has directions to set. For another engine type, or none at all, the cast
    // gives null and the call does nothing.
    if (auto drum = std::dynamic_pointer_cast<DrumReel>(reelEngine_)) drum->setReelsDirections();
}

void SlotsTemplateView::resetFreeSpinDirection() {
    if (auto drum = std::dynamic_pointer_cast<DrumReel>(reelEngine_)) drum->resetReelsDirections();
}

// --- Reel blocker and bonus game ---

void SlotsTemplateView::showReelBlocker(bool visibility) {
    const char* animation = visibility ? "showPaytableBackground" : "hidePaytableBackground";
    // The animation is not waited for: the controls change in the same call, and they do so even
    // if the theme lacks the animation.
    if (hasAnimation(animation)) playAnimation(animation);
    if (visibility) {
        controls_->hideControls();
    } else {
        controls_->showControls();
    }
}

void SlotsTemplateView::showBonusGameIntro() {
    // The step needs only the signal, so it holds that weakly instead of the screen. A theme
    // without the animation dispatches within this call.
    std::weak_ptr<BaseSignal> signal = showBonusGameIntroComplete_;
    playTracked("ShowBonusIntro", "ShowBonusIntro", [signal] { if (auto s = signal.lock()) s->dispatch(); }, true);
}

void SlotsTemplateView::hideBonusGameIntro() {
    std::weak_ptr<BaseSignal> signal = hideBonusGameIntroComplete_;
    playTracked("HideBonusIntro", "HideBonusIntro", [signal] { if (auto s = signal.lock()) s->dispatch(); }, true);
}

void SlotsTemplateView::showBonusGameOutro() {
    std::weak_ptr<BaseSignal> signal = showBonusGameOutroComplete_;
    playTracked("ShowBonusOutro", "ShowBonusOutro", [signal] { if (auto s = signal.lock()) s->dispatch(); }, true);
}

// With no completion step and no signal, callers are not told when this animation ends.
void SlotsTemplateView::hideBonusGameOutro() { playTracked("HideBonusOutro", "HideBonusOutro", {}, true); }

// --- Functions of the theme's animations ---

void SlotsTemplateView::instantiateStyleAsChild(const std::string& styleName, const std::string& parentName) {
    // The name "this" stands for the screen itself; other names are looked up among the controls.
    // If the result is not a container, the instance is not attached.
    std::shared_ptr<DisplayObjectContainer> parent =
        parentName == "this" ? std::static_pointer_cast<DisplayObjectContainer>(self())
                             : std::dynamic_pointer_cast<DisplayObjectContainer>(getControl(parentName));
    // Outside the pools: the instance stays where the theme put it.
    auto instance = instantiateStyle(styleName, nullptr, false);
    if (parent && instance) parent->addChild(instance);
}

void SlotsTemplateView::setVolume(const std::string& soundId, double volume) {
    if (const auto& sounds = localSoundManager()) sounds->setVolume(soundId, volume);
}

void SlotsTemplateView::fadeOutAndDisposeChild(const std::string& childName, double seconds) {
    auto child = getChildByNameR(childName);
    if (!child) {
        if (consoleLog_) consoleLog_->logWarning("fadeOutAndDisposeChild - child is NULL. ChildName: " + childName);
        return;
    }
    // The callback owns the child, which keeps it alive until the fade ends. Alpha goes back to 1
    // last because the fade left it at 0, and the object would otherwise be invisible if shown
    // again.
    fadeTo(child, seconds, 0, [child] {
        child->removeFromParent();
        child->dispose();
        child->setAlpha(1);
    });
}

void SlotsTemplateView::fadeTo(const std::shared_ptr<DisplayObject>& target, double seconds, double alpha,
                               std::function<void()> done) {
    // With no target the method returns without calling done, so callers cannot count on it
    // running in that case.
    if (!target) return;
    TweenVars vars;
    vars.set("alpha", alpha);
    if (done) vars.on(TweenEvent::Complete, [done = std::move(done)](Animation&, const ValueList&) { done(); });
    auto tween = TweenClock::global().to(TweenTarget(target), seconds, std::move(vars));
    // Added without an id, so the fade cannot be stopped by name as the tracked animations can.
    // Being on the window scheduler, it is among the tweens that removeFromStage completes.
    if (windowScheduler_ && tween) windowScheduler_->addUntrackedTween(tween);
}

}  // namespace lumi
