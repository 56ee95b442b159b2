/*
 * Turns a loading fraction into lit chips.
 */
#include "screen/view/LoadingChips.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"

namespace lumi {

void LoadingChips::setProgress(double value) {
    // The NaN test comes first because std::clamp would let NaN through.
    progress_ = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    const std::size_t n = chips_.size();
    if (n < 2) return;
    // With five chips and progress 0.5, chips 0 and 1 light; chip 2 needs more than 0.5.
    for (std::size_t i = 0; i < n; ++i) {
        const double threshold = static_cast<double>(i) / static_cast<double>(n - 1);
        if (progress_ > threshold && chips_[i]) chips_[i]->setVisible(true);
    }
}

void LoadingChips::reset() {
    progress_ = 0;
    for (const auto& chip : chips_) {
        if (chip) chip->setVisible(false);
    }
}

}  // namespace lumi
