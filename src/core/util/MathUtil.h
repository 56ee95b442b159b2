#pragma once

#include <array>
#include <cstdint>

namespace lumi {

// Numeric helpers of the game. Random draws come from the program's uniform source (Random),
// so a test that installs its own source knows every draw.
//
// Arguments that name whole numbers are taken as doubles and converted by the program's 32-bit
// rules (Coercion): NaN, infinities and values out of range give a defined result instead of
// reaching a C++ cast.
class MathUtil {
public:
    static constexpr int32_t ROUND_CEILING = 1;
    static constexpr int32_t ROUND_UP = 2;
    static constexpr int32_t ROUND_FLOOR = 3;
    static constexpr std::array<double, 12> POWERS_OF_TEN{1e0, 1e1, 1e2, 1e3, 1e4,  1e5,
                                                          1e6, 1e7, 1e8, 1e9, 1e10, 1e11};

    // A whole number from min to max, both included, each equally likely.
    static int32_t randInt(double min, double max);
    // A number with at most three decimals from min to max: randInt over the bounds in
    // thousandths.
    static double randNumber(double min, double max);
    // The set bits of the value's unsigned 32-bit form (so -1 has 32).
    static int32_t countBits(double value);
    // -1 when x < y, 0 when they are equal, 1 otherwise, including when either is NaN.
    static int32_t numberCmp(double x, double y);

    // v (unsigned 32-bit) kept to its significantDigits + 1 leading digits and rounded in the
    // given mode (any other mode rounds down); 0 when the digit count leaves the powers above.
    static uint32_t aestheticRound(double v, double significantDigits, double roundingMode = ROUND_FLOOR);
    // A random unsigned 32-bit number from the secure source; std::runtime_error when the
    // system has no strong random bytes.
    static uint32_t secureRandomId();
    // The whole part (unsigned 32-bit); from 1,000 up only its leading digit remains.
    static uint32_t roundChipsDown(double rawChips);
    // The nearest multiple, halves up, for a non-negative quotient; toward zero for a negative
    // one.
    static double roundToNearestMultiple(double value, double multipleOf);
    // 1,000 below 1,000 (and for NaN); otherwise up to a multiple of 1,000.
    static double roundChipRewardUpToNearest1000(double chips);

    // Quick approximations of sine and cosine in radians, within about 0.001. NaN and the
    // infinities give NaN.
    static double fastSin(double angle);
    static double fastCos(double angle);
};

}  // namespace lumi
