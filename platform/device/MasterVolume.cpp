/*
 * Keeps the volume in range and calls the listener only when the stored value changes.
 */
#include "platform/device/MasterVolume.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lumi {

void MasterVolume::setVolume(double volume) {
    // Checked first because clamp does not bring NaN into the range.
    if (std::isnan(volume)) throw std::invalid_argument("the master volume must be a number");
    const double clamped = std::clamp(volume, 0.0, 1.0);
    if (clamped == volume_) return;
    volume_ = clamped;
    if (onChange_) onChange_(volume_);
}

}  // namespace lumi
