#include "core/util/TimeSpan.h"

#include <cmath>
#include <stdexcept>

namespace lumi {
namespace {

// Beyond this a double no longer counts single milliseconds, and no date lies there.
constexpr double kLimitMs = 9.0e15;

int64_t wholeMilliseconds(double ms) {
    if (!std::isfinite(ms) || std::fabs(ms) > kLimitMs) {
        throw std::invalid_argument("TimeSpan needs a finite number of milliseconds within the range of dates");
    }
    return static_cast<int64_t>(std::floor(ms));
}

}  // namespace

TimeSpan::TimeSpan(double milliseconds) : ms_(wholeMilliseconds(milliseconds)) {}

TimeSpan TimeSpan::fromDates(Date start, Date end) { return TimeSpan(end.ms - start.ms); }

}  // namespace lumi
