#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "lobby/view/store/PurchasingView.h"

namespace lumi {

class PopupSignal;

// What the store's selling pop-ups share on top of the purchase base: their turn comes from a
// pop-up signal with the queue's done callback, and their animations run tracked by name on
// the screen's scheduler, each followed by the next step of the pop-up's flow.
class PopupPurchasingView : public PurchasingView {
protected:
    // Listens to the pop-up signal (under the listener name) and opens the pop-up with the
    // dispatch's done callback (none when the dispatch carried none). A dispatch that reaches a
    // pop-up already gone still ends its queue turn.
    void listenForTurn(PopupSignal& signal, const std::string& listenerName,
                       void (*open)(PopupPurchasingView& self, std::function<void()> done));
    // Plays the animation, then the step. A name the layout lacks plays as an empty animation
    // that ends on the next frame, so the step still comes; the step never runs once the
    // pop-up is gone.
    void playThen(const char* name, std::function<void()> then);
    // Stops the named animations without their steps.
    void stopAnimations(std::initializer_list<const char*> names);

    // The member step on this pop-up while it lives.
    template <class View>
    std::function<void()> whileAlive(void (View::*step)()) {
        std::weak_ptr<DisplayObject> weak = sharedFromThis();
        return [weak, step] {
            if (auto self = std::static_pointer_cast<View>(weak.lock())) ((*self).*step)();
        };
    }
};

}  // namespace lumi
