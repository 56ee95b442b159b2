/*
 * Computes a throw in closed form, with no state and no stepping through frames. The rate must lie
 * strictly between 0 and 1, as its logarithm is a divisor.
 */
#include "platform/ui/ThrowPhysics.h"

#include <algorithm>
#include <cmath>

namespace lumi::ui {

double ThrowPhysics::duration(double speed, double rate) {
    const double s = std::abs(speed);
    // Negated so that a NaN speed also gives 0.
    if (!(s > MINIMUM_SPEED)) return 0;
    return std::log(MINIMUM_SPEED / s) / std::log(rate);
}

double ThrowPhysics::distance(double speed, double rate) {
    const double s = std::abs(speed);
    if (!(s > MINIMUM_SPEED)) return 0;
    const double d = (s - MINIMUM_SPEED) / -std::log(rate);
    return speed < 0 ? -d : d;
}

double ThrowPhysics::timeToCover(double distance, double speed, double rate) {
    const double s = std::abs(speed);
    if (!(s > MINIMUM_SPEED)) return 0;
    const double share = std::abs(distance) * -std::log(rate) / s;
    // At or past the whole throw: the whole duration.
    if (share >= 1) return ThrowPhysics::duration(speed, rate);
    // At speed 1 and rate 0.99, a distance of 99 would take about 527 ms; the throw ends at 389.
    return std::min(ThrowPhysics::duration(speed, rate), std::log(1 - share) / std::log(rate));
}

double ThrowPhysics::coveredShare(double t, double duration, double rate) {
    if (!(duration > 0) || t >= duration) return 1;
    if (t <= 0) return 0;
    const double whole = 1 - std::pow(rate, duration);
    // A rate that rounds to no slowdown gives linear progress.
    if (!(whole > 0)) return t / duration;
    return (1 - std::pow(rate, t)) / whole;
}

}  // namespace lumi::ui
