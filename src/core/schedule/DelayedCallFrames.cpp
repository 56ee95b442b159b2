/*
 * Fires a delayed call by counting clock advances instead of adding up seconds.
 */
#include "core/schedule/DelayedCallFrames.h"

#include <cmath>
#include <limits>

namespace lumi {

int32_t DelayedCallFrames::wholeFrames(double frames) {
    // NaN fails both range comparisons, so it needs its own test before the cast.
    if (std::isnan(frames) || frames <= 0) return 0;
    if (frames >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(frames);
}

DelayedCallFrames::DelayedCallFrames(std::function<void()> call, double frames)
    : DelayedCall(std::move(call), 0), frames_(wholeFrames(frames)) {}

void DelayedCallFrames::advanceTime(double seconds) {
    // Tested before counting: with frames_ = 2 the counts seen are 0, 1 and 2, so the third
    // advance fires.
    const bool due = counted_ >= frames_;
    if (counted_ < std::numeric_limits<int32_t>::max()) ++counted_;
    // Due by count: fire even on an advance that carries no time.
    if (due) DelayedCall::advanceTime(seconds > delay() ? seconds : delay());
}

}  // namespace lumi
