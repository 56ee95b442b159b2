#pragma once

#include <cstdint>
#include <functional>

#include "platform/clock/DelayedCall.h"

namespace lumi {

// A one-shot call after a number of advances of its clock rather than a time: with frames = N
// it lets N advances pass and fires on advance N + 1 (0: the next advance). Fractions of a
// frame are cut off; fewer than 0 frames count as 0. Make it with std::make_shared.
class DelayedCallFrames : public DelayedCall {
public:
    DelayedCallFrames(std::function<void()> call, double frames);

    void advanceTime(double seconds) override;

    int32_t frames() const { return frames_; }
    int32_t advancesCounted() const { return counted_; }

    static int32_t wholeFrames(double frames);

private:
    int32_t frames_;
    int32_t counted_ = 0;
};

}  // namespace lumi
