#include "tools/amfpack/PackedBundle.h"

#include "platform/amf3/Amf3ClassRegistry.h"
#include "platform/amf3/Amf3Reader.h"

namespace lumi::tools {

PackedBundle PackedBundle::read(std::span<const uint8_t> bytes) {
    PackedBundle bundle;
    const Amf3Result decoded = Amf3Reader().read(bytes);
    if (!decoded.ok()) {
        bundle.error = decoded.error->describe();
        return bundle;
    }
    auto container = decoded.value.asObject();
    if (!container || container->className != Amf3ClassRegistry::kDataBundle) {
        bundle.error = std::string("not a data bundle: the value is ") +
                       (container ? "an object of class \"" + container->className + "\"" : std::string("a ") + decoded.value.kindName());
        return bundle;
    }
    bundle.index = container->get("index").asObject();
    if (!bundle.index) {
        bundle.error = "the bundle's index is not an object";
        return bundle;
    }
    bundle.size = container->get("size").asNumber().value_or(0);
    return bundle;
}

}  // namespace lumi::tools
