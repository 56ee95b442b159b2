/*
 * Joins two draws of the system's random device into one 64-bit seed.
 */
#include "platform/random/SeededRandomSource.h"

namespace lumi {

SeededRandomSource SeededRandomSource::fromEntropy() {
    std::random_device device;
    const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    return SeededRandomSource(seed);
}

}  // namespace lumi
