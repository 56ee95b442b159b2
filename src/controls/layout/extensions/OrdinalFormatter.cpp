/*
 * Picks a suffix index from the last two digits, then adds that suffix to the number.
 */
#include "controls/layout/extensions/OrdinalFormatter.h"

#include <cstdint>

#include "core/record/Coercion.h"

namespace lumi {

std::string OrdinalFormatter::format(double value) const {
    const int32_t n = Coercion::toInt32(value);
    int32_t r = n % 100;
    int suffix = TH;
    // 11 to 19 skip the last-digit test: 112 leaves 12 and takes "th".
    if (!(r > 10 && r < 20)) {
        r %= 10;
        suffix = r == 1 ? ST : r == 2 ? ND : r == 3 ? RD : TH;
    }
    return std::to_string(n) + (lower_ ? LOWERS : UPPERS)[suffix];
}

}  // namespace lumi
