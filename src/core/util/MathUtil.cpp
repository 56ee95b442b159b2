#include "core/util/MathUtil.h"

#include <bit>
#include <cmath>
#include <vector>

#include "core/record/Coercion.h"
#include "platform/random/Random.h"

namespace lumi {
namespace {

constexpr double kPi = 3.14159265;
constexpr double kTwoPi = 6.28318531;
constexpr double kHalfPi = 1.57079632;
// Beyond this many radians the angle is reduced by a remainder before the stepwise wrap: far
// out, a step of 2 pi changes the angle less than its rounding (or not at all), so stepping
// alone would take millions of turns or never end. Nearer angles wrap step by step, as they
// always have, to the same bits.
constexpr double kStepwiseLimit = 64 * kTwoPi;

// Brings a finite angle into [-pi, pi] by whole steps of 2 pi.
double wrap(double a) {
    if (std::fabs(a) > kStepwiseLimit) a = std::fmod(a, kTwoPi);
    while (a < -kPi) a += kTwoPi;
    while (a > kPi) a -= kTwoPi;
    return a;
}

double parabola(double a) {
    const double y = 1.27323954 * a - 0.405284735 * a * std::fabs(a);
    return 0.225 * (y * std::fabs(y) - y) + y;
}

}  // namespace

int32_t MathUtil::randInt(double min, double max) {
    const double lo = Coercion::toInt32(min);
    const double hi = Coercion::toInt32(max);
    // Rounded down rather than toward zero: the same for ranges of 0 and up, and a negative
    // range would otherwise give 0, outside it, and its lowest value almost never.
    return Coercion::toInt32(std::floor(Random::uniform() * (hi - lo + 1)) + lo);
}

double MathUtil::randNumber(double min, double max) {
    return randInt(Coercion::toInt32(min * 1000), Coercion::toInt32(max * 1000)) / 1000.0;
}

int32_t MathUtil::countBits(double value) { return std::popcount(Coercion::toUint32(value)); }

int32_t MathUtil::numberCmp(double x, double y) {
    if (x < y) return -1;
    if (x == y) return 0;
    return 1;
}

uint32_t MathUtil::aestheticRound(double v, double significantDigits, double roundingMode) {
    const double value = Coercion::toUint32(v);
    // ln 0 is minus infinity, which the conversion makes 0.
    const int64_t m = Coercion::toInt32(std::log(value) * 0.4342944819032518);
    const int64_t at = m - Coercion::toInt32(significantDigits);
    if (at < 0 || at >= static_cast<int64_t>(POWERS_OF_TEN.size())) return 0;
    const double p = POWERS_OF_TEN[static_cast<std::size_t>(at)];
    const double q = value / p;
    double rounded;
    switch (Coercion::toInt32(roundingMode)) {
        case ROUND_CEILING:
            rounded = std::ceil(q);
            break;
        case ROUND_UP:
            rounded = std::floor(q);
            if (q - rounded >= 0.5) rounded += 1;
            break;
        default:
            rounded = std::floor(q);
            break;
    }
    return Coercion::toUint32(rounded * p);
}

uint32_t MathUtil::secureRandomId() {
    const std::vector<uint8_t> bytes = Random::secureBytes(8);
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

uint32_t MathUtil::roundChipsDown(double rawChips) {
    const uint32_t chips = Coercion::toUint32(rawChips);
    if (chips < 1000) return chips;
    uint32_t p = 1;
    while (chips / p >= 10) p *= 10;
    return chips / p * p;
}

double MathUtil::roundToNearestMultiple(double value, double multipleOf) {
    const double q = value / multipleOf;
    const double f = q - std::trunc(q);
    return value + multipleOf * (f < 0.5 ? -f : 1 - f);
}

double MathUtil::roundChipRewardUpToNearest1000(double chips) {
    if (!(chips >= 1000)) return 1000;
    return std::ceil(chips / 1000) * 1000;
}

double MathUtil::fastSin(double angle) {
    if (!std::isfinite(angle)) return std::nan("");
    return parabola(wrap(angle));
}

double MathUtil::fastCos(double angle) {
    if (!std::isfinite(angle)) return std::nan("");
    double a = wrap(angle) + kHalfPi;
    if (a > kPi) a -= kTwoPi;
    return parabola(a);
}

}  // namespace lumi
