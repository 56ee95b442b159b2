/*
 * Turns experience values into fill targets from 0 to 1 and hands them out in order, its running
 * mark telling push's caller whether to start draining.
 */
#include "controls/mediator/ExperienceBarQueue.h"

#include <algorithm>
#include <cmath>

namespace lumi {

double ExperienceBarQueue::fraction(double xp, double floor, double next) {
    const double span = next - floor;
    // Written as a negation so that a NaN span ends here too; span <= 0 would let it through.
    if (!(span > 0)) return 0;
    const double f = (xp - floor) / span;
    if (std::isnan(f)) return 0;
    return std::clamp(f, 0.0, 1.0);
}

bool ExperienceBarQueue::push(double fraction, int level) {
    const bool gained = shownLevel_ > 0 && level > shownLevel_;
    if (level > 0) shownLevel_ = level;
    if (fraction < shownFraction_ || gained) {
        queue_.push_back(1);
        queue_.push_back(0);
    }
    queue_.push_back(fraction);
    shownFraction_ = fraction;
    if (animating_) return false;
    animating_ = true;
    return true;
}

std::optional<double> ExperienceBarQueue::next() {
    if (queue_.empty()) {
        animating_ = false;
        return std::nullopt;
    }
    const double v = queue_.front();
    queue_.pop_front();
    return v;
}

double ExperienceBarQueue::targetWidth(double v, double barWidth) const {
    // With minimum 20, margin 18 and a bar of 238, v = 0.5 gives 20 + 0.5 * 200 = 120.
    return minimumWidth + v * (barWidth - margin - minimumWidth);
}

}  // namespace lumi
