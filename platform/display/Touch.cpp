/*
 * Answers questions about one touch relative to a display object. Positions are stored in global
 * space and converted on request, so results follow the object's transform at the time of the
 * call.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace lumi {

std::string_view touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Hover: return "hover";
    }
    return "";
}

Point Touch::location(const DisplayObject* space) const { return space ? space->globalToLocal(global_) : global_; }

Point Touch::previousLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal(previous_) : previous_;
}

// Both ends go through the space's present transform, so only the pointer's own motion counts, not
// that of the object.
Point Touch::movement(const DisplayObject* space) const { return location(space) - previousLocation(space); }

bool Touch::isTouching(const DisplayObject* object) const {
    // The target is held weakly: once it is destroyed, the touch is on nothing.
    auto t = target_.lock();
    if (!t || !object) return false;
    if (t.get() == object) return true;
    auto* c = dynamic_cast<const DisplayObjectContainer*>(object);
    return c && c->contains(t.get());
}

}  // namespace lumi
