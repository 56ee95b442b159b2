/*
 * Shows one shared spinner for overlapping requests by counting them: raise adds one and lower
 * takes one away, hiding the view and ending the turn at zero.
 */
#include "screen/mediator/LoadingSpinner.h"

#include "core/schedule/BaseProcessManager.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenClock.h"

namespace lumi {

bool LoadingSpinner::showing() const { return parts_.view && parts_.view->visible(); }

void LoadingSpinner::raise(bool screenShowing) {
    ++count_;
    // The request is counted even when nothing is shown, so its later lower still balances.
    if (screenShowing || !parts_.view || parts_.view->visible()) return;
    parts_.view->setVisible(true);
    spin();
}

void LoadingSpinner::lower() {
    --count_;
    // With two requests open, the first lower leaves 1 and the spinner stays. A surplus lower
    // gives -1, which is set back to 0 so the next raise counts properly.
    if (count_ > 0) return;
    count_ = 0;
    if (auto scheduler = parts_.scheduler.lock()) scheduler->killTween(SPIN);
    if (parts_.view) parts_.view->setVisible(false);
}

void LoadingSpinner::reset() {
    count_ = 0;
    // lower takes the count to -1, corrects it to 0 and hides the view.
    lower();
}

void LoadingSpinner::spin() {
    auto scheduler = parts_.scheduler.lock();
    const auto& control = parts_.control;
    // A turn still tracked keeps going: starting a second under the same name would only cut
    // the first short.
    if (!scheduler || !control || scheduler->hasAnimation(SPIN)) return;
    std::shared_ptr<Animation> turning = parts_.playSpin ? parts_.playSpin(control) : nullptr;
    if (!turning) {
        TweenVars from;
        from.set("rotation", 0);
        TweenVars to;
        to.set("rotation", TURN).withEase(Ease::linear());
        to.repeat = -1;
        to.owner = control;
        TweenClock& clock = parts_.tweens ? *parts_.tweens : TweenClock::global();
        turning = clock.fromTo(control, TURN_SECONDS, std::move(from), std::move(to));
    }
    scheduler->addTween(SPIN, turning);
}

}  // namespace lumi
