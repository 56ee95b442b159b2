#pragma once

#include <memory>

#include "platform/value/Value.h"

namespace lumi {

class Animation;
class TweenClock;

// What a screen, a sub-view or an animated container plays for a name its bundle lacks:
// nothing, completing at once, so that a flow waiting on the completion goes on. The completion
// comes on the next frame, never inside the call that asked.
class MissingAnimation {
public:
    // A zero-length animation on the clock that completes at its next advance: it calls the
    // settings' "onComplete" (a FunctionValue) with the entries of "onCompleteParams", and any
    // completion callback the caller sets on it. Once the owner is gone it calls nothing.
    static std::shared_ptr<Animation> play(const Value& vars, std::weak_ptr<void> owner, TweenClock& clock);
    // The same on the game's tween clock.
    static std::shared_ptr<Animation> play(const Value& vars, std::weak_ptr<void> owner);
};

}  // namespace lumi
