#pragma once

#include "platform/event/Event.h"

namespace lumi {

// Sent on the stage when the window (the native stage) changes size, in pixels. The stage's
// own (design) size does not change by itself: whoever owns the layout policy sets it.
class ResizeEvent : public Event {
public:
    ResizeEvent(int width, int height) : Event(RESIZE), width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
};

}  // namespace lumi
