#pragma once

#include <functional>

namespace lumi {

// One-shot calls on the frame clock. A delay of 0 runs the call on the next frame, never inside
// the call that scheduled it: this is how services hand their answers to their callers.
class IDelayedCalls {
public:
    virtual ~IDelayedCalls() = default;
    // Runs fn once after delaySeconds of frame-clock time.
    virtual void delayCall(std::function<void()> fn, double delaySeconds) = 0;
};

}  // namespace lumi
