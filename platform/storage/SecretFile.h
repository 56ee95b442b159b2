#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/storage/StoreProblem.h"

namespace lumi {

// Reads a file of `size` secret bytes, making it on first use: random bytes, readable by the
// owner only (0600), in a folder made 0700. A file that is there but readable by others is
// tightened to 0600; one of the wrong size is replaced (what it guarded is lost either way).
// Each of these is reported. Nothing when the file can neither be read nor made.
std::optional<std::vector<uint8_t>> loadOrCreateSecret(const std::filesystem::path& path, std::size_t size,
                                                       const StoreProblemHandler& report);

}  // namespace lumi
