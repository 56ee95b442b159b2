#include "platform/random/OpenSslSecureRandomSource.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

namespace lumi {

bool OpenSslSecureRandomSource::fill(std::span<uint8_t> out) {
    // The generator takes an int count, so a larger request goes in pieces.
    while (!out.empty()) {
        const std::size_t piece = std::min<std::size_t>(out.size(), INT_MAX);
        if (RAND_bytes(out.data(), static_cast<int>(piece)) != 1) return false;
        out = out.subspan(piece);
    }
    return true;
}

}  // namespace lumi
