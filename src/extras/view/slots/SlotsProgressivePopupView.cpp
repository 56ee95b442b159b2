/*
 * Shows and hides a pop-up with its two animations and holds the caller's two callbacks until the
 * hide has ended. A show stores the callbacks and the close button starts the hide. finish,
 * reached when that animation completes or at once when there is none, hides the view and then
 * runs them. The closing flag covers the time between, so further clicks do not start a second
 * hide.
 */
#include "extras/view/slots/SlotsProgressivePopupView.h"

#include <utility>

#include "core/schedule/MiniProcessManager.h"
#include "platform/event/Event.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"

namespace lumi {

SlotsProgressivePopupView::SlotsProgressivePopupView() {
    setName(NAME);
    setLayoutName(LAYOUT);
    _showActivity = false;
}

void SlotsProgressivePopupView::layoutComplete() {
    auto button = std::dynamic_pointer_cast<ui::Button>(getControl("CloseButton", true));
    if (!button) return;
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    listenerManager().addEventListener<Event>(*button, ui::Button::TRIGGERED, [weak](Event&) {
        if (auto self = std::static_pointer_cast<SlotsProgressivePopupView>(weak.lock())) self->onClose();
    });
}

void SlotsProgressivePopupView::onShow(std::function<void()> onComplete, std::function<void()> onPopupComplete) {
    // A call while the pop-up is up, even during its hide animation, is ignored and its callbacks
    // are dropped unrun.
    if (visible()) return;
    onComplete_ = std::move(onComplete);
    onPopupComplete_ = std::move(onPopupComplete);
    closing_ = false;
    setVisible(true);
    auto scheduler = viewProcessManager();
    if (!scheduler) return;
    scheduler->killTween("OnShow");
    if (auto played = playAnimation("OnShow")) scheduler->addTween("OnShow", played);
}

void SlotsProgressivePopupView::onClose() {
    if (closing_ || !visible()) return;
    closing_ = true;
    auto scheduler = viewProcessManager();
    auto played = scheduler ? playAnimation("OnHide") : nullptr;
    // Without a scheduler or an animation no Complete event would come, so the close ends here.
    if (!played) return finish();
    scheduler->killTween("OnShow");
    scheduler->killTween("OnHide");
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    played->setCallback(TweenEvent::Complete, [weak](Animation&, const ValueList&) {
        if (auto self = std::static_pointer_cast<SlotsProgressivePopupView>(weak.lock())) self->finish();
    });
    scheduler->addTween("OnHide", played);
}

void SlotsProgressivePopupView::finish() {
    closing_ = false;
    setVisible(false);
    // Each member is emptied before its callback runs, so the same callback cannot run twice.
    if (auto complete = std::exchange(onComplete_, nullptr)) complete();
    if (auto popupComplete = std::exchange(onPopupComplete_, nullptr)) popupComplete();
}

// Disposal drops the callbacks without running them and frees what they captured.
void SlotsProgressivePopupView::onDispose() {
    onComplete_ = nullptr;
    onPopupComplete_ = nullptr;
}

}  // namespace lumi
