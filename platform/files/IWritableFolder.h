#pragma once

#include "platform/files/IReadableFolder.h"

namespace lumi {

// The writable storage folder (the bundle cache and the local store live here).
class IWritableFolder : public IReadableFolder {
public:
    // Replaces the file as a whole: the bytes go to a temporary file that is then renamed over
    // the old one, so a crash leaves the old file or the new one, never half a file. Missing
    // parent folders are made.
    virtual FileResult<> write(std::string_view name, const std::vector<uint8_t>& bytes) = 0;
    virtual FileResult<> writeText(std::string_view name, std::string_view text) = 0;
    // True when a file was removed, false when there was none.
    virtual FileResult<bool> remove(std::string_view name) = 0;
    // Makes the folders that lead to `name` (not `name` itself).
    virtual FileResult<> makeParents(std::string_view name) = 0;
};

}  // namespace lumi
