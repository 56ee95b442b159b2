#pragma once

#include "resources/resources/BaseResource.h"

namespace lumi {

// A plain download: the loaded value (text from a text loader, or a data bundle's entry) kept
// unchanged, and handed to the bundle cache when it was downloaded.
class DataResource : public BaseResource {
public:
    using BaseResource::BaseResource;

    // Undefined until loaded and after disposal.
    const Value& data() const { return data_; }

    void dispose() override;
    uint64_t debugMemUsage() const override { return 0; }
    std::string typeName() const override { return "DataResource"; }

protected:
    std::shared_ptr<LoaderItem> initLoader() override;
    void initContent(const ResourceContent::List& content) override;

private:
    Value data_;
};

}  // namespace lumi
