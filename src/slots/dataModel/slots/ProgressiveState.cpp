#include "slots/dataModel/slots/ProgressiveState.h"

#include <algorithm>

#include "core/record/RecordClass.h"
#include "slots/dataModel/spec/ProgressiveTierSpec.h"

namespace lumi {

namespace {
double linear(double ratio) { return ratio; }
}  // namespace

const ProgressiveState::Interpolator ProgressiveState::INTERPOLATOR = &linear;

const ClassInfo& ProgressiveState::classInfo() {
    static const ClassInfo info = RecordClass<ProgressiveState>("dataModel.slots.ProgressiveState")
                                      .field("tiers", &ProgressiveState::tiers)
                                      .build();
    return info;
}

double ProgressiveState::getValueOfTier(const ProgressiveTierSpec& spec, int32_t index, double timeMs) const {
    if (index < 0 || static_cast<std::size_t>(index) >= tiers.size() || !tiers[index]) return 0;
    const ProgressiveTier& tier = *tiers[index];
    if (!tier.start || !tier.max) return spec.seed;
    const double start = tier.start->ms;
    const double max = tier.max->ms;
    // A tier that reaches its maximum as it starts (or before) has no rise to interpolate.
    if (!(max > start)) return spec.max;
    double t = timeMs;
    if (t < start) t = start;
    if (tier.reset && t > tier.reset->ms) t = tier.reset->ms;
    if (t > max) t = max;
    // A reset before the start would pull the time below it, and the value below the seed.
    const double ratio = std::clamp((t - start) / (max - start), 0.0, 1.0);
    return INTERPOLATOR(ratio) * (spec.max - spec.seed) + spec.seed;
}

}  // namespace lumi
