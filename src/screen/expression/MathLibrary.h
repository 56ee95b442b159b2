#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// The math functions and constants that expressions may call by name: abs, ceil, floor,
// sqrt, exp, log, round (halves upwards: -2.5 gives -2), sin, cos, tan, asin, acos, atan,
// atan2(y, x), pow(x, y), max and min of any number of numbers (without any: -Infinity and
// Infinity; NaN when one is NaN), random() in [0, 1); the constants E, LN10, LN2, LOG10E,
// LOG2E, PI, SQRT1_2 and SQRT2. A missing argument reads NaN; extra ones are ignored.
class MathLibrary {
public:
    // Draws a number in [0, 1) for random().
    using RandomDraw = std::function<double()>;

    static bool has(std::string_view name);
    static bool isFunction(std::string_view name);
    // The constant of that name, or nothing.
    static std::optional<double> constant(std::string_view name);
    // The function's result, or nothing when no function has that name.
    static std::optional<double> call(std::string_view name, std::span<const Value> args, const RandomDraw& random);
    // The program's uniform source (platform/random), for evaluators that are given none.
    static RandomDraw defaultRandom();
};

}  // namespace lumi
