#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileResult.h"

namespace lumi {

// A folder whose files are read by relative name (see checkRelativePath): the read-only
// application folder, or the reading side of the storage folder.
class IReadableFolder {
public:
    virtual ~IReadableFolder() = default;
    virtual FileResult<std::vector<uint8_t>> readBytes(std::string_view name) const = 0;
    // The whole file as UTF-8 text, a leading byte-order mark dropped; BadText when the
    // bytes are not UTF-8.
    virtual FileResult<std::string> readText(std::string_view name) const = 0;
    // Whether a file (not a folder) of that name exists.
    virtual FileResult<bool> exists(std::string_view name) const = 0;
};

}  // namespace lumi
