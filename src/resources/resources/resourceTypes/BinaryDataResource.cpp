/*
 * Replaces the inherited text loader with a binary one; storing, caching and confirming the
 * content stay with DataResource.
 */
#include "resources/resources/resourceTypes/BinaryDataResource.h"

#include "platform/loading/BinaryLoader.h"

namespace lumi {

std::shared_ptr<LoaderItem> BinaryDataResource::initLoader() {
    if (!services().loaders || urls().empty()) return nullptr;
    return std::make_shared<BinaryLoader>(services().loaders, urls()[0]);
}

}  // namespace lumi
