#pragma once

#include <string_view>

#include "platform/event/Event.h"
#include "platform/gestures/SwipeDirection.h"

namespace lumi {

// "swipe": a recognised swipe, dispatched on its recogniser: the direction and how far the
// finger had travelled from where it began, in stage (design-size) points.
class SwipeGestureEvent : public Event {
public:
    static constexpr std::string_view SWIPE = "swipe";

    SwipeGestureEvent(SwipeDirection direction, double offsetX, double offsetY)
        : Event(SWIPE), direction_(direction), offsetX_(offsetX), offsetY_(offsetY) {}

    SwipeDirection direction() const { return direction_; }
    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }

private:
    SwipeDirection direction_;
    double offsetX_;
    double offsetY_;
};

}  // namespace lumi
