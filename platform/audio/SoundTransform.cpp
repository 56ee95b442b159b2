/*
 * Derives each side's gain from volume and pan, limiting both to their ranges first.
 */
#include "platform/audio/SoundTransform.h"

#include <algorithm>
#include <cmath>

namespace lumi {
namespace {

// Infinity is not clamped but replaced like NaN, so an infinite volume gives silence, not 1.
double clean(double value, double low, double high, double fallback) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

double SoundTransform::leftGain() const {
    const double p = clean(pan, -1, 1, 0);
    // Volume 0.8 with pan 0.25 gives 0.8 * 0.75 = 0.6 here.
    return clean(volume, 0, 1, 0) * (p > 0 ? 1 - p : 1);
}

double SoundTransform::rightGain() const {
    const double p = clean(pan, -1, 1, 0);
    return clean(volume, 0, 1, 0) * (p < 0 ? 1 + p : 1);
}

}  // namespace lumi
