// Arbitrary bytes as a packed layout file: the index either reads, with every entry starting
// inside the object area, or is refused with an error and no entries; each entry then decodes
// or says why. Nothing may read past the input, throw or leak.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "screen/model/PackedLayoutFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const lumi::PackedLayoutFile::Index index = lumi::PackedLayoutFile::readIndex(bytes);
    if (!index.ok()) {
        if (index.error->empty() || !index.entries.empty()) std::abort();
        return 0;
    }
    for (const lumi::PackedLayoutFile::Entry& entry : index.entries) {
        if (entry.start >= size) std::abort();
        const lumi::PackedLayoutFile::Decoded decoded = lumi::PackedLayoutFile::decode(bytes, entry);
        if (!decoded.ok() && decoded.error->find(entry.path) == std::string::npos) std::abort();
    }
    return 0;
}
