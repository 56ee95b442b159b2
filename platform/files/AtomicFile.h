#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/files/FileResult.h"

namespace lumi {

// Writes a whole file through a temporary file in the same folder, flushed to the disk and
// then renamed over `path`: readers see the old contents or the new, never a mixture. The
// file gets `mode` (not widened by the umask's absence: the mode is set explicitly).
FileResult<> writeFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                                 mode_t mode = 0644);

// Reads a whole regular file.
FileResult<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& path);

}  // namespace lumi
