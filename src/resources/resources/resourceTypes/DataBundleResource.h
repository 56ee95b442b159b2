#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "resources/resources/BaseResource.h"

namespace lumi {

class DataBundle;

// A whole ".amf" data bundle, read from the bytes of a binary loader (or of a parent bundle's
// entry) without inflating them. The bytes are offered to the bundle cache only once they have
// read as a bundle, so a garbled download never becomes the device's copy. It keeps the
// resources that were given content from its entries, in the order they were served.
class DataBundleResource : public BaseResource {
public:
    using BaseResource::BaseResource;

    // None until loaded and after disposal.
    const std::shared_ptr<DataBundle>& dataBundle() const { return dataBundle_; }
    // The bundle's entry of that name; null when there is none or no bundle is loaded.
    Value getDataBundleEntry(std::string_view name) const;
    // Records a resource that was given content from this bundle.
    void trackChildResource(std::shared_ptr<IResource> resource);
    int numChildren() const { return static_cast<int>(children_.size()); }
    // None for an index below 0 or not below numChildren.
    std::shared_ptr<IResource> getChildResource(int index) const;

    void dispose() override;
    uint64_t debugMemUsage() const override { return 0; }
    std::string typeName() const override { return "DataBundleResource"; }

protected:
    std::shared_ptr<LoaderItem> initLoader() override;
    void initContent(const ResourceContent::List& content) override;

private:
    std::shared_ptr<DataBundle> dataBundle_;
    std::vector<std::shared_ptr<IResource>> children_;
};

}  // namespace lumi
