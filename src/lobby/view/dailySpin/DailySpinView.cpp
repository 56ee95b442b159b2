/*
 * Turns the prize wheel one spin at a time and reports when it has stopped. onStartSpin hands the
 * scheduler a rotation tween, the tween's completion calls spinEnded, and spinEnded plays the
 * award animation and dispatches the completion signal. The scheduler holds the state of a spin:
 * while its id is registered there, further requests are dropped.
 */
#include "lobby/view/dailySpin/DailySpinView.h"

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "lobby/util/wheel.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/IOdometer.h"

namespace lumi {

DailySpinView::DailySpinView()
    : variables_(Object::make()), spinComplete_(std::make_shared<BaseSignal>("spinCompleteSignal")) {
    setName(std::string(NAME));
    setLayoutName(std::string(LAYOUT));
}

DailySpinView::~DailySpinView() = default;

std::shared_ptr<ui::Button> DailySpinView::closeButton() { return getButton("CloseButton", true); }

std::shared_ptr<DisplayObject> DailySpinView::prizeWheel() { return getControl("Wheel"); }

std::shared_ptr<IOdometer> DailySpinView::totalBonusLabel() { return getOdometer("TotalBonusLabel", true); }

void DailySpinView::layoutComplete() {
    BaseLayoutView::layoutComplete();
    const auto own = resourceBundle();
    // A missing bundle, a missing resource and data that is not an object all end in a fresh empty
    // object, so variables() holds an object in each case.
    const auto variables = own ? own->getJSON("Variables") : nullptr;
    variables_ = variables && variables->data().asObject() ? variables->data() : Value(Object::make());
}

void DailySpinView::onStartSpin(double radians, unsigned loops, double duration, bool ccw) {
    const auto& scheduler = viewProcessManager();
    const auto wheelControl = prizeWheel();
    // A dropped request is not queued and brings no completion signal of its own.
    if (!scheduler || !wheelControl || scheduler->hasAnimation(SPIN)) return;
    playAnimation(ON_START_SPIN);
    TweenVars to;
    // The target is worked out from the present rotation, so a second spin continues from where
    // the first one stopped.
    to.set("rotation", wheel(wheelControl->rotation(), ccw, loops, radians));
    to.owner = sharedFromThis();
    // The callback holds the view weakly, so a waiting tween does not keep it alive through the
    // callback; if the view has gone, lock() gives null and the completion is skipped.
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    to.on(TweenEvent::Complete, [weak](Animation&, const ValueList&) {
        if (auto self = std::static_pointer_cast<DailySpinView>(weak.lock())) self->spinEnded();
    });
    scheduler->addTween(SPIN, TweenClock::global().to(wheelControl, duration, std::move(to)));
}

void DailySpinView::spinEnded() {
    if (const auto& scheduler = viewProcessManager()) {
        if (auto award = playAnimation(ON_AWARD)) scheduler->addTween(ON_AWARD, award);
    }
    // Dispatched even without a scheduler or an award animation, so listeners are told of the end
    // either way.
    spinComplete_->dispatch();
}

void DailySpinView::playSound(std::string_view sound) {
    if (localSoundManager()) localSoundManager()->playSoundFromList(sound);
}

void DailySpinView::playMusicList(std::string_view list) {
    if (localSoundManager()) localSoundManager()->playMusicFromList(list);
}

void DailySpinView::fadeOutMusic(double seconds) {
    if (localSoundManager()) localSoundManager()->fadeOutMusic(seconds);
}

}  // namespace lumi
