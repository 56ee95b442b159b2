#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace lumi::tools {

struct PackResult {
    // The bundle: a "DataBundle" object with the sealed members index and size.
    Value bundle;
    std::optional<std::string> error;

    bool ok() const { return !error; }
};

// Builds a data bundle of every regular file under dir: the entry name is the file's path
// relative to dir with '/' separators, entries in byte order of their names so that the same
// folder always packs to the same bytes. A file is a byte array, a ".json" file a string of
// its text, and "__manifest.json" at the top of dir the entry "__manifest". size is the total
// of the files' bytes. A file at skip (the output when it lies inside dir) is left out.
PackResult packDirectory(const std::filesystem::path& dir, const std::filesystem::path& skip = {});

// The command: `amfpack DIR OUT.amf`. Returns 0 when the bundle is written, 1 when packing or
// writing fails (with the reason on err), 2 on wrong usage.
int amfpackMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lumi::tools
