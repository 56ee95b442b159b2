#include "tools/amfpack/PackedBundle.h"

#include "resources/util/DataBundle.h"

namespace lumi::tools {

PackedBundle PackedBundle::read(std::span<const uint8_t> bytes) {
    // The game's own reader, so the tool and the client agree on what a bundle is; the tool
    // keeps the size as its producer wrote it.
    DataBundle::Container container = DataBundle::readContainer(bytes);
    PackedBundle bundle;
    if (!container.ok()) {
        bundle.error = container.error->describe();
        return bundle;
    }
    bundle.index = std::move(container.index);
    bundle.size = container.size;
    return bundle;
}

}  // namespace lumi::tools
