#pragma once

#include "platform/random/ISecureRandomSource.h"

namespace lumi {

// Strong random bytes from the crypto library's generator, which the operating system seeds.
class OpenSslSecureRandomSource : public ISecureRandomSource {
public:
    bool fill(std::span<uint8_t> out) override;
};

}  // namespace lumi
