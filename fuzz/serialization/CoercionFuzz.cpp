// Text to number must accept any bytes, and a number written as text must read back the same.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/record/Coercion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double n = lumi::Coercion::textToNumber(text);
    (void)lumi::Coercion::toInt32(n);
    (void)lumi::Coercion::toUint32(n);
    if (!std::isnan(n) && lumi::Coercion::textToNumber(lumi::Coercion::numberToText(n)) != n) std::abort();
    if (size >= 8) {
        double d;
        std::memcpy(&d, data, sizeof d);
        const double back = lumi::Coercion::textToNumber(lumi::Coercion::numberToText(d));
        if (!std::isnan(d) && back != d && !(d == 0 && back == 0)) std::abort();
        (void)lumi::Coercion::toInt32(d);
    }
    return 0;
}
