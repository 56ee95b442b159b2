/*
 * Steps four 32-bit words kept in one function-local state; generate draws them itself when
 * neither seed nor an earlier call has set them.
 */
#include "core/util/XORShift.h"

#include "core/record/Coercion.h"
#include "platform/random/Random.h"

namespace lumi {
namespace {

struct State {
    bool seeded = false;
    uint32_t x = 0, y = 0, z = 0, w = 0;
};

State& state() {
    static State s;
    return s;
}

uint32_t seedWord() { return Coercion::toUint32(Random::uniform() * 2147483647.0); }

}  // namespace

double XORShift::generate(bool isNormalized) {
    State& s = state();
    if (!s.seeded) {
        // Declarators in one declaration run left to right, so the draws fill x, y, z, w in that
        // order.
        const uint32_t x = seedWord(), y = seedWord(), z = seedWord(), w = seedWord();
        seed(x, y, z, w);
    }
    const uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return isNormalized ? s.w / 4294967296.0 : static_cast<double>(s.w);
}

// At least one word has to be nonzero: from four zeros every step gives 0 again.
void XORShift::seed(uint32_t x, uint32_t y, uint32_t z, uint32_t w) {
    State& s = state();
    s = {true, x, y, z, w};
}

void XORShift::reset() { state() = {}; }

}  // namespace lumi
