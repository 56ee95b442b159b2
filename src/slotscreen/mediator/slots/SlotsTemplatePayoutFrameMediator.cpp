/*
 * Controls how long the payout frame stays up and what follows when it goes. Layout completion
 * ties the buttons, the touch catcher and the frame's show signal to steps of the mediator. Each
 * show stamps the time and, under auto spin, arms a named timer. Touches and timer meet in one
 * dismissal step, which checks the elapsed time and then either plays the hide animation or
 * finishes at once. Both ways end in the same completion step.
 */
#include "slotscreen/mediator/slots/SlotsTemplatePayoutFrameMediator.h"

#include "core/schedule/MiniProcessManager.h"
#include "core/service/IAppRatingService.h"
#include "core/signals/BaseSignal.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"
#include "platform/tween/Animation.h"
#include "screen/view/ScreenServices.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"

namespace lumi {

void SlotsTemplatePayoutFrameMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    in.fill(rating_);
}

std::shared_ptr<BaseLayoutView> SlotsTemplatePayoutFrameMediator::getView() {
    return injectedView<SlotsTemplatePayoutFrameView>();
}

// Null when there is no screen yet or it is of another type, so callers test the result.
std::shared_ptr<SlotsTemplatePayoutFrameView> SlotsTemplatePayoutFrameMediator::frame() const {
    return std::dynamic_pointer_cast<SlotsTemplatePayoutFrameView>(screen());
}

// Wraps a member step so that a call arriving after the mediator is gone does nothing. The
// listeners, timer and tween that hold the wrapper do not keep the mediator alive.
std::function<void()> SlotsTemplatePayoutFrameMediator::whileAlive(void (SlotsTemplatePayoutFrameMediator::*step)()) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    return [weak, step] {
        if (auto self = std::static_pointer_cast<SlotsTemplatePayoutFrameMediator>(weak.lock())) ((*self).*step)();
    };
}

int64_t SlotsTemplatePayoutFrameMediator::nowMs() { return ScreenServices::clock().wallClockMs(); }

void SlotsTemplatePayoutFrameMediator::layoutComplete() {
    auto view = frame();
    if (!view) return;
    auto dismissing = whileAlive(&SlotsTemplatePayoutFrameMediator::dismiss);
    if (auto button = getControl("popup.dismiss"))
        addControlEventListener(button.get(), "triggered",
                                ListenerManager::eventListener([dismissing](Event&) { dismissing(); }));
    if (const auto& catcher = view->touchArea()) {
        // The listener is registered on the catcher itself, so it holds the catcher weakly rather
        // than tying the quad's lifetime to its own listener.
        std::weak_ptr<Quad> weakCatcher = catcher;
        addListener(catcher.get(), TouchEvent::TOUCH, ListenerManager::eventListener([dismissing, weakCatcher](Event& e) {
                        auto* touch = dynamic_cast<TouchEvent*>(&e);
                        auto target = weakCatcher.lock();
                        // Only the end of a touch counts, so pressing or moving does not dismiss.
                        if (touch && target && touch->getTouch(target.get(), TouchPhase::Ended)) dismissing();
                    }));
    }
    std::weak_ptr<SlotsTemplatePayoutFrameView> weakView = view;
    if (auto button = getControl("MysteryJackpotButton"))
        addControlEventListener(button.get(), "triggered", ListenerManager::eventListener([weakView](Event&) {
                                    if (auto v = weakView.lock()) v->showMysteryJackpotHelp();
                                }));
    auto shown = whileAlive(&SlotsTemplatePayoutFrameMediator::onFrameShow);
    addNamedSignal(view->frameShown(), ListenerManager::signalListener([shown](const ValueList&) { shown(); }),
                   "frameShown");
    // Last: a request that came before the layout shows now, and its show is heard.
    view->setLayoutComplete();
}

void SlotsTemplatePayoutFrameMediator::onFrameShow() {
    shownAtMs_ = nowMs();
    auto view = frame();
    auto scheduler = localProcessManager();
    if (view && scheduler && view->autoSpin()) {
        // A frame shown again gets a full new 3 seconds instead of closing on the timer of the
        // earlier show.
        scheduler->removeByName(AUTO_CLOSE);
        scheduler->delayCallNamed(whileAlive(&SlotsTemplatePayoutFrameMediator::dismiss), AUTO_CLOSE_SECONDS, AUTO_CLOSE);
    }
}

void SlotsTemplatePayoutFrameMediator::dismiss() {
    auto view = frame();
    if (!view) return;
    const int64_t now = nowMs();
    // Without a recorded show, the first dismissal starts the clock and is itself dropped, since 0
    // seconds have passed.
    if (!shownAtMs_) shownAtMs_ = now;
    // Whole seconds: a touch 1.9 s after the show is too early.
    if ((now - *shownAtMs_) / 1000 < MINIMUM_SHOWN_SECONDS) return;
    auto scheduler = localProcessManager();
    // The timer is removed only once a dismissal is accepted, so a touch that came too early
    // leaves the auto close pending.
    if (scheduler) scheduler->removeByName(AUTO_CLOSE);
    // While the hide animation runs, further dismissals stop here and do not start it again.
    if (scheduler && scheduler->hasAnimation(HIDE_ANIMATION)) return;
    view->releaseKeepAlive();
    // With nothing to play or nothing to run it on, completion is called directly, because no
    // tween would ever report it and the pop-up callback would not run.
    if (!view->hasAnimation(HIDE_ANIMATION) || !scheduler) {
        onHideComplete();
        return;
    }
    auto played = view->playAnimation(HIDE_ANIMATION);
    if (!played) {
        onHideComplete();
        return;
    }
    auto completed = whileAlive(&SlotsTemplatePayoutFrameMediator::onHideComplete);
    // Set before the tween is handed to the scheduler, so its completion cannot be missed.
    played->setCallback(TweenEvent::Complete, [completed](Animation&, const ValueList&) { completed(); });
    scheduler->addTween(HIDE_ANIMATION, played);
}

// The callback runs last, after the frame is hidden and the win reported. The local pointer keeps
// the view alive while the callback runs.
void SlotsTemplatePayoutFrameMediator::onHideComplete() {
    auto view = frame();
    if (!view) return;
    view->hideBigWinPayoutFrame();
    if (rating_) rating_->onBigWin(view->winAmount());
    if (auto done = view->takePopupCompleteCallback()) done();
}

}  // namespace lumi
