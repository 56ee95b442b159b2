#include "core/schedule/TimedCall.h"

#include <cmath>
#include <string>

#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"

namespace lumi {
namespace {

double checkedPeriod(double period) {
    if (!TimedCall::validPeriod(period)) {
        throw Error("A timed call needs a period above 0 seconds, not " + std::to_string(period) + ".", 0,
                    "ArgumentError");
    }
    return period;
}

}  // namespace

TimedCall::TimedCall(std::function<void()> call, double period) : call_(std::move(call)), period_(checkedPeriod(period)) {}

bool TimedCall::validPeriod(double period) { return period > 0 && !std::isnan(period); }

void TimedCall::setTime(double period) { period_ = checkedPeriod(period); }

void TimedCall::advanceTime(double seconds) {
    accumulated_ += seconds;
    if (accumulated_ < period_) return;
    auto keep = weak_from_this().lock();
    if (call_) UncaughtErrors::runGuarded(call_);
    // The period is positive, and the subtraction stops once a whole period no longer fits;
    // an infinite total (an infinite frame) is simply cleared.
    if (std::isinf(accumulated_)) {
        accumulated_ = 0;
        return;
    }
    if (accumulated_ >= period_) accumulated_ = std::fmod(accumulated_, period_);
}

}  // namespace lumi
