/*
 * Sums the advanced time and ends once, by running out in advanceTime() or by cancel(), whichever
 * comes first.
 */
#include "platform/clock/DelayedCall.h"

#include <cmath>
#include <limits>

#include "platform/error/UncaughtErrors.h"

namespace lumi {

DelayedCall::DelayedCall(std::function<void()> call, double delay)
    : call_(std::move(call)),
      delay_(delay > 0 && !std::isnan(delay) ? delay : std::numeric_limits<double>::min()) {}

void DelayedCall::advanceTime(double seconds) {
    if (complete_) return;
    elapsed_ += seconds;
    if (elapsed_ < delay_) return;
    // Set before the announcement, so a listener that calls cancel() changes nothing.
    complete_ = true;
    // The announcement may release the last other reference; this one lasts until the function has
    // run.
    auto keep = weak_from_this().lock();
    dispatchEventWith(Event::REMOVE_FROM_CLOCK);
    auto call = std::move(call_);
    call_ = nullptr;
    if (call) UncaughtErrors::runGuarded(call);
}

void DelayedCall::cancel() {
    if (complete_) return;
    complete_ = true;
    call_ = nullptr;
    dispatchEventWith(Event::REMOVE_FROM_CLOCK);
}

}  // namespace lumi
