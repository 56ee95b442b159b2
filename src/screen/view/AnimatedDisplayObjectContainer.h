#pragma once

#include <string_view>

#include "platform/event/Event.h"
#include "platform/ui/LayoutGroup.h"
#include "screen/util/IAnimationStoppable.h"

namespace lumi {

// A layout container (the kit's layout group) that plays its screen's named animations on its
// children. Screens find it
// by name and wait for its "complete" event (not bubbling), dispatched when its animations
// have completed. Playing belongs to the animation engine of the controls library, which
// extends this class; here it is the type screens look up and the event they hear.
class AnimatedDisplayObjectContainer : public ui::LayoutGroup, public IAnimationStoppable {
public:
    static constexpr std::string_view COMPLETE = Event::COMPLETE;

    // Tells the listeners that the animations have completed.
    void animationsComplete() { dispatchEventWith(COMPLETE); }
    // Nothing plays without the engine.
    void stopAnimation() override {}
};

}  // namespace lumi
