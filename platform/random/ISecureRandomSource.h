#pragma once

#include <cstdint>
#include <span>

namespace lumi {

// A source of cryptographically strong random bytes: keys, nonces, ids that must not be
// guessed.
class ISecureRandomSource {
public:
    virtual ~ISecureRandomSource() = default;
    // Fills every byte; false when the system cannot give strong bytes now, in which case the
    // bytes must not be used.
    virtual bool fill(std::span<uint8_t> out) = 0;
};

}  // namespace lumi
