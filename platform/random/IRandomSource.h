#pragma once

namespace lumi {

// A uniform source of numbers from 0 (included) to 1 (excluded). The game's randomness is
// cosmetic (sounds, fills, shuffled strips), so this source need not be unpredictable; the
// secure source is for anything an attacker must not guess.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    virtual double next() = 0;
};

}  // namespace lumi
