#pragma once

#include <cstdint>

namespace lumi {

// The game's own pseudo-random generator (xorshift128, shifts 11, 19 and 8), one state for
// the whole program. The first use seeds each of the four words from the program's uniform
// source, as the whole part of a draw times 2,147,483,647. It is fast and cosmetic only: never
// for anything a player could gain by predicting.
class XORShift {
public:
    // Advances one step and gives the new w: a whole number from 0 to 2^32 - 1, or with
    // isNormalized that number divided by 2^32 (from 0 included to 1 excluded).
    static double generate(bool isNormalized = false);

    // Sets the four words, so that a test knows every step that follows.
    static void seed(uint32_t x, uint32_t y, uint32_t z, uint32_t w);
    // Forgets the state: the next use seeds again from the uniform source.
    static void reset();
};

}  // namespace lumi
