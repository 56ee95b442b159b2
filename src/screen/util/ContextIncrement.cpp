/*
 * Adds an amount to a context value in 32-bit wrapping arithmetic or in plain floating point, as
 * the current value decides.
 */
#include "screen/util/ContextIncrement.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "screen/expression/EvalValues.h"

namespace lumi {

Value incrementedContextValue(const Value& current, double amount) {
    const std::optional<double> number = current.asNumber();
    if (number && std::trunc(*number) == *number && *number >= std::numeric_limits<int32_t>::min() &&
        *number <= std::numeric_limits<int32_t>::max()) {
        const double sum = std::trunc(*number + amount);
        if (!std::isfinite(sum)) return Value(0);
        // The remainder fits the 64-bit cast and narrowing wraps it: 2147483647 plus 1 gives
        // -2147483648.
        return Value(static_cast<int>(static_cast<int32_t>(static_cast<int64_t>(std::fmod(sum, 4294967296.0)))));
    }
    return Value(EvalValues::toNumber(current) + amount);
}

}  // namespace lumi
