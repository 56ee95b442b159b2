#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// The packed layout file: a header of two signed 32-bit big-endian integers (the index end,
// where the object area begins, and the entry count), then per entry a 16-bit big-endian byte
// length and that many UTF-8 bytes of path, a signed 32-bit offset from the index end and a
// signed 32-bit length that readers ignore; then the object area, one AMF3 object per entry.
//
// The file comes from outside, so every figure is checked before it is used: the entries must
// lie inside the index area, each object must start inside the object area, and decoding never
// reads past the end of the file. Failures name the entry (its path, or its number when the
// path itself cannot be read). Nothing here throws.
class PackedLayoutFile {
public:
    struct Entry {
        std::string path;
        // Byte position of the entry's object in the file.
        std::size_t start = 0;
    };

    struct Index {
        std::vector<Entry> entries;
        std::optional<std::string> error;
        bool ok() const { return !error; }
    };

    struct Decoded {
        Value value;
        std::optional<std::string> error;
        bool ok() const { return !error; }
    };

    // The entries in file order; with an error, none at all.
    static Index readIndex(std::span<const uint8_t> bytes);
    // The object of an entry read from this file.
    static Decoded decode(std::span<const uint8_t> bytes, const Entry& entry);
};

}  // namespace lumi
