/*
 * Runs a bonus round's screen from injection to disposal. Injection looks up the machine's spec
 * and seeds the layout's context values, reaching the stage starts the keep-alive and a scheduler,
 * and the finished layout begins to listen for the signals that remove the view; leaving the stage
 * undoes the running parts. The intro, continue and outro steps all go through playNamedAnimation,
 * which moves straight on when the layout lacks the animation. Pick counts are passed on to the
 * control bar, which is held weakly and may be absent.
 */
#include "slotscreen/view/slots/SlotsTemplateBonusGameView.h"

#include <algorithm>

#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/inject/Injector.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/tween/Animation.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/SoundBundleResource.h"
#include "resources/sounds/MiniSoundManager.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/bonus/BonusOutcome.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slotscreen/view/slots/ISlotsPickControls.h"

namespace lumi {

SlotsTemplateBonusGameView::SlotsTemplateBonusGameView(int32_t specId, Value bonusOutcome,
                                                       std::weak_ptr<BaseLayoutView> controls,
                                                       std::shared_ptr<ResourceBundle> themeBundle)
    : specId_(specId),
      bonusOutcome_(std::move(bonusOutcome)),
      controls_(std::move(controls)),
      themeBundle_(std::move(themeBundle)),
      showSummaryScreen_(std::make_shared<BaseSignal>(SUMMARY_SIGNAL)),
      loadFailed_(std::make_shared<BaseSignal>("bonusGameLoadFailedSignal")) {
    setName(SCREEN_NAME);
    _showActivity = false;
}

ReflectClass SlotsTemplateBonusGameView::reflectClass() {
    using V = SlotsTemplateBonusGameView;
    // These strings are what callers by name depend on: a C++ method can be renamed freely, an
    // operation's string cannot.
    return ReflectClassBuilder<V>("view.slots.SlotsTemplateBonusGameView")
        .operation("setCurrentWin", [](V& v, double amount) { v.setCurrentWin(amount); })
        .operation("setPicksUsed", [](V& v, double used) { v.setPicksUsed(used); })
        .operation("setTotalPicks", [](V& v, double total) { v.setTotalPicks(total); })
        .operation("quickbang", [](V& v) { v.quickbang(); })
        .build();
}

void SlotsTemplateBonusGameView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(slots_);
    in.fill(processes_);
    in.fill(specs_);
    in.fill(player_);
    in.fill(payoutFinished_, "SlotsPayoutFrameFinishedSignal");
    in.fill(removeBonusGame_, "RemoveBonusGameSignal");
    if (specs_) spec_ = specs_->getSpecAs<SlotMachineSpec>("SlotMachineSpec", specId_);
    // Without a spec the theme name and the outcome's initial context values are both left unset.
    if (!spec_) return;
    themeName_ = spec_->theme();
    // Only space characters are dropped, so a theme "Lucky Sevens" becomes "LuckySevens".
    themeName_.erase(std::remove(themeName_.begin(), themeName_.end(), ' '), themeName_.end());
    setContextValue("theme", Value(themeName_));
    if (auto result = bonusResult())
        for (const auto& [name, value] : result->initialContextValues) setContextValue(name, value);
}

std::shared_ptr<SlotsOutcome> SlotsTemplateBonusGameView::outcome() const {
    return bonusOutcome_.asHost<SlotsOutcome>();
}

// Null means either no outcome or an outcome without a bonus; callers need not tell them apart.
std::shared_ptr<BonusOutcome> SlotsTemplateBonusGameView::bonusResult() const {
    auto won = outcome();
    return won ? won->bonusResult : nullptr;
}

// Looked up afresh on each call, because the bar can go away while this view lives. Null also
// covers a bar that does not implement the pick interface, and every caller then skips its update.
std::shared_ptr<ISlotsPickControls> SlotsTemplateBonusGameView::pickControls() const {
    return std::dynamic_pointer_cast<ISlotsPickControls>(controls_.lock());
}

void SlotsTemplateBonusGameView::addedToStage() {
    // Both guards make a repeated call harmless: one scheduler, and one keep-alive start for the
    // one stop in removeFromStage.
    if (processes_ && !scheduler_) scheduler_ = processes_->createMiniProcessManager(SCHEDULER);
    if (slots_ && !keepingAlive_) {
        slots_->startAutoKeepAlive();
        keepingAlive_ = true;
    }
}

// Adds the theme bundle's sounds to this screen's own sound manager; the bundle passed in is not
// used.
void SlotsTemplateBonusGameView::registerResources(const std::shared_ptr<ResourceBundle>&) {
    if (!themeBundle_ || !localSoundManager()) return;
    const auto& resources = themeBundle_->getResources();
    const auto found = resources.find(ResourceTypes::soundBundle().fullName());
    if (found == resources.end()) return;
    for (const auto& [name, resource] : found->second)
        if (auto sounds = std::dynamic_pointer_cast<SoundBundleResource>(resource))
            localSoundManager()->addSoundBundleResource(sounds);
}

void SlotsTemplateBonusGameView::layoutComplete() {
    setContextValue("totalCredits", Value(player_ ? player_->chips() : 0.0));
    const auto result = bonusResult();
    // A NaN bet counts as not set and shows as 0, as does a missing result.
    setContextValue("betAmount", Value(result && !std::isnan(result->bet) ? result->bet : 0.0));
    // The listeners hold the view weakly, so waiting for a signal does not keep it alive.
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    auto remove = [weak](const ValueList&) {
        if (auto view = std::static_pointer_cast<SlotsTemplateBonusGameView>(weak.lock())) view->removeAndDispose();
    };
    if (removeBonusGame_) removal_ = listenerManager().addSignalListener(*removeBonusGame_, remove);
    if (payoutFinished_) payoutRemoval_ = listenerManager().addOnceListener(*payoutFinished_, remove);
}

void SlotsTemplateBonusGameView::removeAndDispose() {
    // A second removal finds no parent and does nothing.
    if (!parent()) return;
    // Detaching comes first: it clears the parent that the check above relies on when both removal
    // signals arrive.
    removeFromParent();
    dispose();
}

void SlotsTemplateBonusGameView::showBonusGameInternalIntroStart(std::function<void()> onComplete) {
    if (auto bar = pickControls()) {
        bar->showPickControls();
        bar->setPickBonusWinAmount(0);
    }
    playNamedAnimation("BonusInternalIntroStart", std::move(onComplete));
}

// Shows the continue page, waits for a touch or for CONTINUE_SECONDS, whichever comes first, hides
// the page and then runs onComplete. A layout without the page runs onComplete at once.
void SlotsTemplateBonusGameView::showContinueScreen(std::function<void()> onComplete) {
    if (!hasControl(CONTINUE_PAGE)) {
        if (onComplete) onComplete();
        return;
    }
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<SlotsTemplateBonusGameView>(weak.lock()); };
    playNamedAnimation("ShowContinueScreen", [self, onComplete = std::move(onComplete)]() mutable {
        auto view = self();
        if (!view || view->removed()) return;
        // Stored before the touch listener and the timer are set up, since endContinueScreen does
        // nothing while no step is waiting.
        view->continueStep_ = std::move(onComplete);
        if (auto stage = view->stage()) {
            view->continueTouch_ = view->listenerManager().addEventListener<TouchEvent>(
                *stage, TouchEvent::TOUCH, std::function<void(TouchEvent&)>([self](TouchEvent& e) {
                    if (auto v = self()) v->onContinueTouch(e);
                }));
        }
        // The timer runs on the shared process manager, not on this view's scheduler, so purging
        // the scheduler does not stop it; it has to be removed by its name.
        if (auto* global = view->processes_.get()) {
            global->delayCallNamed(
                [self] {
                    if (auto v = self()) v->endContinueScreen();
                },
                CONTINUE_SECONDS, CONTINUE_CALL);
        }
    });
}

void SlotsTemplateBonusGameView::onContinueTouch(const Event& event) {
    const auto* touch = dynamic_cast<const TouchEvent*>(&event);
    auto on = stage();
    // Only a touch that ends counts. The press and any movement before it leave the page open.
    if (touch && on && touch->getTouch(on.get(), TouchPhase::Ended)) endContinueScreen();
}

void SlotsTemplateBonusGameView::endContinueScreen() {
    if (!continueStep_) return;
    // Emptying the step first makes this run once: if the touch and the timer both arrive, the
    // second finds nothing and returns.
    auto then = std::exchange(continueStep_, nullptr);
    continueTouch_.disconnect();
    // After a touch the timer is still pending; removed here, it cannot cut short a later continue
    // page.
    if (auto* global = processes_.get()) global->removeByName(CONTINUE_CALL);
    playNamedAnimation("HideContinueScreen", std::move(then));
}

void SlotsTemplateBonusGameView::showBonusGameInternalOutro(std::function<void(const Value&)> onComplete,
                                                            const Value& payload) {
    if (auto bar = pickControls()) {
        bar->hidePickControls();
        bar->setPickBonusWinAmount(0);
    }
    // The payload is copied into the callback because the caller's reference may be gone when the
    // animation ends.
    playNamedAnimation("ShowBonusInternalOutro", [onComplete = std::move(onComplete), payload] {
        if (onComplete) onComplete(payload);
    });
}

// Plays the animation and then runs the next step, or runs it immediately when there is nothing to
// play. Callers must therefore expect the step to run before this call returns.
void SlotsTemplateBonusGameView::playNamedAnimation(std::string_view name, std::function<void()> then) {
    auto played = hasAnimation(name) ? playAnimationFromScripting(name) : nullptr;
    if (!played) {
        if (then) then();
        return;
    }
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    played->setCallback(TweenEvent::Complete, [weak, then = std::move(then)](Animation&, const ValueList&) {
        auto view = std::static_pointer_cast<SlotsTemplateBonusGameView>(weak.lock());
        // A view removed during the animation drops the step, so the next step is not guaranteed
        // to run.
        if (view && !view->removed() && then) then();
    });
}

// The summary goes out at most once per view, and later payloads are dropped. The flag is set
// before dispatching, so a listener that calls back in does not send it again.
void SlotsTemplateBonusGameView::dispatchSummary(const Value& payload) {
    if (summaryDispatched_) return;
    summaryDispatched_ = true;
    showSummaryScreen_->dispatch(payload);
}

void SlotsTemplateBonusGameView::setCurrentWin(double amount) {
    if (auto bar = pickControls()) bar->setPickBonusWinAmount(amount);
}

void SlotsTemplateBonusGameView::setPicksUsed(double used) {
    if (auto bar = pickControls()) bar->setPicksUsedAmount(used);
}

void SlotsTemplateBonusGameView::setTotalPicks(double total) {
    if (auto bar = pickControls()) bar->setPicksTotalAmount(total);
}

void SlotsTemplateBonusGameView::quickbang() {
    if (auto bar = pickControls()) bar->quickBangPickOdometer();
}

void SlotsTemplateBonusGameView::onViewLoadFailed() { loadFailed_->dispatch(); }

void SlotsTemplateBonusGameView::removeFromStage() {
    // Taking the scheduler out of the member lets a later addedToStage create a new one. Its
    // tweens and calls are cleared before the process manager is told to drop it.
    if (auto scheduler = std::exchange(scheduler_, nullptr)) {
        scheduler->killAllTweens();
        scheduler->purge();
        if (processes_) processes_->killMiniProcessManagerInstance(scheduler.get());
    }
    if (slots_ && keepingAlive_) slots_->stopAutoKeepAlive();
    keepingAlive_ = false;
    // A waiting continue step is discarded, not run: leaving the stage must not push the bonus
    // flow forward. The touch listener and the named timer go with it.
    continueStep_ = nullptr;
    continueTouch_.disconnect();
    if (auto* global = processes_.get()) global->removeByName(CONTINUE_CALL);
}

}  // namespace lumi
