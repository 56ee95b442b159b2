/*
 * Stands in for an animation that cannot be found: it turns the play settings into an empty tween
 * that still reports completion.
 */
#include "screen/util/MissingAnimation.h"

#include "core/record/FunctionValue.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/Array.h"

namespace lumi {

std::shared_ptr<Animation> MissingAnimation::play(const Value& vars, std::weak_ptr<void> owner, TweenClock& clock) {
    AnimationVars settings;
    settings.owner = std::move(owner);
    // Anything but a FunctionValue here leaves the tween without this callback; it still
    // completes.
    if (auto onComplete = vars["onComplete"].asHost<FunctionValue>()) {
        ValueList params;
        if (const auto list = vars["onCompleteParams"].asArray()) {
            for (std::size_t i = 0; i < list->size(); ++i) params.push_back(list->at(i));
        }
        // Callback and arguments are captured by value, since they are needed after this call has
        // returned.
        settings.on(TweenEvent::Complete, [onComplete, params](Animation&, const ValueList&) { onComplete->call(params); });
    }
    auto standIn = Tween::interval(0, settings);
    clock.add(standIn);
    return standIn;
}

std::shared_ptr<Animation> MissingAnimation::play(const Value& vars, std::weak_ptr<void> owner) {
    return play(vars, std::move(owner), TweenClock::global());
}

}  // namespace lumi
