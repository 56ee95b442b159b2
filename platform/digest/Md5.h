#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lumi::digest {

// The MD5 digest as 32 lowercase hex digits. Empty only when the crypto library refuses MD5
// (a build restricted to FIPS algorithms), which callers comparing digests see as a mismatch.
std::string md5Hex(std::span<const uint8_t> bytes);
std::string md5Hex(std::string_view text);

}  // namespace lumi::digest
