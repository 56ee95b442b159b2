#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "screen/view/BaseLayoutView.h"

// What the two challenge screens share: how they find their named signals and controls, and
// how they play the animations they track.
namespace lumi::challengeView {

// The named signal as the composition root binds it, under its own class S; else one bound as
// a plain BaseSignal under that name; none when neither is.
template <class S>
std::shared_ptr<BaseSignal> namedSignal(Injector& in, std::string_view name) {
    std::shared_ptr<S> typed;
    if (in.fill(typed, name)) return typed;
    std::shared_ptr<BaseSignal> plain;
    in.fill(plain, name);
    return plain;
}

// A control of the screen's layout by name, wherever it stands in the tree; none when absent.
template <class T = DisplayObject>
std::shared_ptr<T> find(BaseLayoutView& view, std::string_view name) {
    auto found = view.getControl(name);
    if (!found) found = view.getChildByNameR(name);
    return std::dynamic_pointer_cast<T>(found);
}

// Stops the tracked animations `stop` and `play`, then plays `play` tracked under its name;
// `completed` runs when it completes, or at once when the screen cannot play it. A bundle that
// lacks the animation gets the stand-in that completes on the next frame, so `completed` runs.
inline void replay(BaseLayoutView& view, const char* stop, const char* play, std::function<void()> completed = {}) {
    const auto& scheduler = view.viewProcessManager();
    if (scheduler) {
        scheduler->killTween(stop);
        scheduler->killTween(play);
    }
    auto played = scheduler ? view.playAnimation(play) : nullptr;
    if (!played) {
        if (completed) completed();
        return;
    }
    if (completed) played->setCallback(TweenEvent::Complete, [completed](Animation&, const ValueList&) { completed(); });
    scheduler->addTween(play, played);
}

}  // namespace lumi::challengeView
