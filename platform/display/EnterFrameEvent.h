#pragma once

#include "platform/event/Event.h"

namespace lumi {

// Sent once a frame to every object on the stage that listens for it.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTime) : Event(ENTER_FRAME), passedTime_(passedTime) {}
    // Seconds since the previous frame.
    double passedTime() const { return passedTime_; }
    void setPassedTime(double t) { passedTime_ = t; }

private:
    double passedTime_;
};

}  // namespace lumi
