#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/display/Touch.h"
#include "platform/event/Event.h"

namespace lumi {

class DisplayObject;

// "touch": bubbles from the target of a changed touch up to the stage, carrying every touch
// that is currently down or hovering. A listener on the stage therefore hears every touch.
class TouchEvent : public Event {
public:
    static constexpr std::string_view TOUCH = "touch";

    explicit TouchEvent(std::vector<Touch> touches, bool shift = false, bool ctrl = false)
        : Event(TOUCH, true), touches_(std::move(touches)), shift_(shift), ctrl_(ctrl) {}

    const std::vector<Touch>& touches() const { return touches_; }
    // The touches on `target` (or inside it), optionally only those of one phase.
    std::vector<Touch> getTouches(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    // The first such touch (with the given id, when not -1).
    std::optional<Touch> getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt,
                                  int id = -1) const;
    // Whether any touch of the event is on `target` (or inside it).
    bool interactsWith(const DisplayObject* target) const;
    // A touch of the event whose position is over `target` now: the object hit at the touch's
    // stage position is `target` or lies inside it (whatever the touch began on).
    std::optional<Touch> getTouchOver(const DisplayObject* target) const;
    // Whether the stage point is over `target` by the same hit test.
    static bool isOver(const DisplayObject* target, const Point& global);
    bool shiftKey() const { return shift_; }
    bool ctrlKey() const { return ctrl_; }

private:
    std::vector<Touch> touches_;
    bool shift_;
    bool ctrl_;
};

}  // namespace lumi
