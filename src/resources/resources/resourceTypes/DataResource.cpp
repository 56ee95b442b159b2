/*
 * Keeps the first content part as it arrived, offers it to the cache if it was downloaded, and
 * confirms the load. A subclass can replace initLoader alone and inherit the rest.
 */
#include "resources/resources/resourceTypes/DataResource.h"

#include "core/service/IResourceCache.h"
#include "platform/loading/TextLoader.h"

namespace lumi {

std::shared_ptr<LoaderItem> DataResource::initLoader() {
    if (!services().loaders || urls().empty()) return nullptr;
    return std::make_shared<TextLoader>(services().loaders, urls()[0]);
}

void DataResource::initContent(const ResourceContent::List& content) {
    data_ = ResourceContent::at(content, 0);
    if (!fromBundle() && services().cache && !urls().empty()) services().cache->cacheResource(urls()[0], data_);
    confirmLoaded();
}

void DataResource::dispose() {
    BaseResource::dispose();
    data_ = Value();
}

}  // namespace lumi
