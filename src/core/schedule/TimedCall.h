#pragma once

#include <functional>

#include "platform/clock/Animatable.h"
#include "platform/event/EventDispatcher.h"

namespace lumi {

// A call repeated every `period` seconds of the clock it is on, until it is taken off. Each
// advance adds its time; once the total reaches the period the function runs once and whole
// periods are taken off the total, so a long frame gives one call and the rest carries over.
// It never leaves the clock by itself. Make it with std::make_shared.
//
// The period must be a positive number: anything else would make the subtraction of whole
// periods endless, and is refused with lumi::Error.
class TimedCall : public EventDispatcher, public Animatable {
public:
    TimedCall(std::function<void()> call, double period);

    void advanceTime(double seconds) override;

    double period() const { return period_; }
    // Sets the period (refused like the constructor's).
    void setTime(double period);
    // The time gathered towards the next call.
    double accumulated() const { return accumulated_; }
    void reset() { accumulated_ = 0; }

    static bool validPeriod(double period);

private:
    std::function<void()> call_;
    double period_;
    double accumulated_ = 0;
};

}  // namespace lumi
