#include "resources/resources/resourceTypes/DataBundleResource.h"

#include "core/error/IErrorReporter.h"
#include "core/service/IResourceCache.h"
#include "platform/error/Error.h"
#include "platform/loading/BinaryLoader.h"
#include "resources/util/DataBundle.h"

namespace lumi {

std::shared_ptr<LoaderItem> DataBundleResource::initLoader() {
    if (!services().loaders || urls().empty()) return nullptr;
    return std::make_shared<BinaryLoader>(services().loaders, urls()[0]);
}

void DataBundleResource::initContent(const ResourceContent::List& content) {
    const Value part = ResourceContent::at(content, 0);
    const auto bytes = ResourceContent::bytes(part);
    if (!bytes) throw Error(std::string("A data bundle is read from bytes, got ") + part.kindName());
    DataBundle::ReadResult read = DataBundle::fromByteArray(*bytes, false);
    if (!read.ok()) throw Error(read.error->describe());
    // Only bytes that read as a bundle may become the device's copy.
    if (!fromBundle() && services().cache && !urls().empty()) services().cache->cacheResource(urls()[0], part);
    dataBundle_ = std::move(read.bundle);

    // Children tracked before this content take theirs from it; a nested bundle's bytes are
    // then held by the child only. One child's bad entry does not fail this bundle.
    const std::vector<std::shared_ptr<IResource>> children = children_;
    for (const auto& child : children) {
        try {
            child->loadFromBundle(*dataBundle_);
        } catch (...) {
            errors().onUncaughtError(std::current_exception());
        }
        if (dynamic_cast<DataBundleResource*>(child.get()) && !child->urls().empty()) {
            dataBundle_->removeEntry(child->urls()[0]);
        }
    }
    confirmLoaded();
}

Value DataBundleResource::getDataBundleEntry(std::string_view name) const {
    return dataBundle_ ? dataBundle_->getEntry(name) : Value::null();
}

void DataBundleResource::trackChildResource(std::shared_ptr<IResource> resource) {
    if (resource) children_.push_back(std::move(resource));
}

std::shared_ptr<IResource> DataBundleResource::getChildResource(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

void DataBundleResource::dispose() {
    BaseResource::dispose();
    dataBundle_.reset();
    children_.clear();
}

}  // namespace lumi
