#pragma once

#include <functional>

#include "platform/clock/Animatable.h"
#include "platform/event/EventDispatcher.h"

namespace lumi {

// A one-shot call: it adds up the clock time it is advanced by and, when the total reaches
// the delay, announces its removal from the clock (Event::REMOVE_FROM_CLOCK) and then calls
// its function, once. A delay of 0 or less counts as the smallest positive delay, so the call
// happens on the next advance with any time in it, never during the code that scheduled it.
// Arguments travel in the function's captures. Make it with std::make_shared.
class DelayedCall : public EventDispatcher, public Animatable {
public:
    DelayedCall(std::function<void()> call, double delay);

    void advanceTime(double seconds) override;
    double delay() const { return delay_; }
    double elapsed() const { return elapsed_; }
    bool isComplete() const { return complete_; }
    // Announces the removal without calling the function.
    void cancel();

private:
    std::function<void()> call_;
    double delay_;
    double elapsed_ = 0;
    bool complete_ = false;
};

}  // namespace lumi
