#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/random/IRandomSource.h"
#include "platform/random/ISecureRandomSource.h"

namespace lumi {

// The program's two random sources: the uniform one, seeded from the system's entropy at first
// use, and the secure one over the crypto library. Code that needs randomness draws here
// unless it is handed a source; tests install their own (ScopedRandomSources) to make draws
// known. Safe to call from the threads of in-process test servers.
class Random {
public:
    // A number from 0 (included) to 1 (excluded).
    static double uniform();

    // Fills every byte with strong random bytes; false when the system has none now.
    static bool fillSecure(std::span<uint8_t> out);
    // `size` strong random bytes; std::runtime_error when the system has none now, so that no
    // caller goes on with bytes an attacker could guess.
    static std::vector<uint8_t> secureBytes(std::size_t size);

    // Install a source and return the one installed before (null for the default); null puts
    // the default back.
    static std::shared_ptr<IRandomSource> setSource(std::shared_ptr<IRandomSource> source);
    static std::shared_ptr<ISecureRandomSource> setSecureSource(std::shared_ptr<ISecureRandomSource> source);
};

}  // namespace lumi
