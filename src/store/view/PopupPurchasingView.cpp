/*
 * Turns pop-up signals and animations into plain callbacks for the selling pop-ups. listenForTurn
 * wraps the dispatch's done value in a function and hands it to the pop-up's opener. playThen and
 * stopAnimations share the animation name as their key on the view's scheduler, so a step that was
 * started can be cancelled by name.
 */
#include "store/view/PopupPurchasingView.h"

#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/PopupSignal.h"
#include "platform/tween/Animation.h"

namespace lumi {

void PopupPurchasingView::listenForTurn(PopupSignal& signal, const std::string& listenerName,
                                        void (*open)(PopupPurchasingView& self, std::function<void()> done)) {
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    addNamedSignal(signal, ListenerManager::signalListener([weak, open](const ValueList& values) {
                       // Done is expected as the last value, so other values may come before it; a
                       // last value of another kind leaves the callback empty.
                       const auto done = values.empty() ? nullptr : values.back().asHost<FunctionValue>();
                       std::function<void()> call;
                       if (done) call = [done] { done->call({}); };
                       if (auto self = std::static_pointer_cast<PopupPurchasingView>(weak.lock())) {
                           open(*self, std::move(call));
                       } else if (call) {
                           call();
                       }
                   }),
                   listenerName);
}

void PopupPurchasingView::playThen(const char* name, std::function<void()> then) {
    auto played = playAnimation(name);
    const auto& local = viewProcessManager();
    // With nothing to play or no scheduler to play it on, the step runs at once, so the flow does
    // not stall halfway.
    if (!played || !local) {
        if (then) then();
        return;
    }
    // The step is attached before the scheduler receives the animation, so its end cannot come
    // first.
    if (then) played->setCallback(TweenEvent::Complete, [then](Animation&, const ValueList&) { then(); });
    local->addTween(name, played);
}

void PopupPurchasingView::stopAnimations(std::initializer_list<const char*> names) {
    const auto& local = viewProcessManager();
    if (!local) return;
    for (const char* name : names) local->killTween(name);
}

}  // namespace lumi
