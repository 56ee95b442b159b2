#pragma once

#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// A container that plays its screen's named animations on its children (the animated layout
// container of the controls library). The tree walks of AnimationUtil play through this; the
// container stops through IAnimationStoppable.
class IAnimatedContainer {
public:
    virtual ~IAnimatedContainer() = default;

    virtual bool hasAnimation(std::string_view name) const = 0;
    // Plays the named animation, first stopping the others when stopCurrent. `vars` are extra
    // tween settings for this play; an "onComplete" key (a FunctionValue, or null) stands in for
    // the container's own "complete" event, so a caller that waits on its own callback is not
    // also told through the event.
    virtual void play(std::string_view name, bool stopCurrent, const Value& vars) = 0;
};

}  // namespace lumi
