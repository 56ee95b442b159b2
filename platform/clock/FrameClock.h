#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/clock/Animatable.h"

namespace lumi {

class DelayedCall;

// A clock that advances animatable objects by the time it is given; it never reads a real
// clock. Every scheduler owns one, so clocks are independent and a clock is itself an
// animatable that another clock may drive.
//
// Rules:
// - it holds each object once: adding an object it already holds changes nothing;
// - an advance advances each object once, in the order in which they were added;
// - an object added during an advance is first advanced on the next advance;
// - an object removed during an advance is not advanced again, from that moment on;
// - an object that is an event dispatcher and dispatches Event::REMOVE_FROM_CLOCK is taken
//   off (a disposed display object does so);
// - purge takes every object off at once;
// - an object that throws is reported to UncaughtErrors and the others still advance.
//
// The clock holds its objects strongly: an object taken off the display tree without being
// disposed goes on being advanced until it leaves the clock.
class FrameClock : public Animatable {
public:
    FrameClock();
    ~FrameClock() override;
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    void add(std::shared_ptr<Animatable> object);
    // Whether the object was held.
    bool remove(const Animatable* object);
    bool contains(const Animatable* object) const;
    void purge();
    std::size_t size() const;

    void advanceTime(double seconds) override;
    // The total time this clock has been advanced by.
    double elapsedTime() const;

    // A one-shot call after `delay` seconds of this clock's time; a delay of 0 or less means
    // the next advance. None when there is no function.
    std::shared_ptr<DelayedCall> delayCall(std::function<void()> call, double delay);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace lumi
