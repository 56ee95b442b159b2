#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumi::compress {

struct InflateResult {
    std::vector<uint8_t> bytes;  // empty when inflating failed
    std::optional<std::string> error;
    bool ok() const { return !error; }
};

// Inflates one zlib stream (RFC 1950: header, deflate data, Adler-32 check). Failure is
// reported in the result, never thrown, since callers often fall back to the raw bytes: a
// stream that is truncated, corrupt, fails its check, needs a preset dictionary or is followed
// by more bytes fails, and so does one whose output would exceed maxOutput bytes (which bounds
// what a small hostile input can make us allocate).
InflateResult inflate(std::span<const uint8_t> data, std::size_t maxOutput);

// A zlib stream of the bytes, for tools and tests. level: 0 (stored) to 9, or -1 for zlib's
// default.
std::vector<uint8_t> deflate(std::span<const uint8_t> data, int level = -1);

}  // namespace lumi::compress
