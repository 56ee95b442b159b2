#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace lumi::tools {

struct PackOptions {
    // Every ".json" file is written as the AMF3 value it holds instead of as its text.
    bool jsonObjects = false;
    // The ".json" files under these folders (relative to the packed folder, '/' separators)
    // are written as the values they hold.
    std::vector<std::string> objectFolders = {};
};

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
//
// A ".json" file chosen by the options is parsed and written as the value it holds, in the
// tagged form amfdump prints: an object's "_type" member becomes its class name (a typed
// object, its members sealed, as static-data records travel), {"_bytes": base64} a byte array
// and {"_date": ms} a date. A chosen file that is not JSON fails the pack.
PackResult packDirectory(const std::filesystem::path& dir, const PackOptions& options = {},
                         const std::filesystem::path& skip = {});

// The command: `amfpack [--json-objects] [--objects FOLDER]... DIR OUT.amf`. Returns 0 when the
// bundle is written, 1 when packing or writing fails (with the reason on err), 2 on wrong
// usage.
int amfpackMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lumi::tools
