#pragma once

#include "resources/resources/resourceTypes/DataResource.h"

namespace lumi {

// A plain download of bytes, kept unchanged as a byte array.
class BinaryDataResource : public DataResource {
public:
    using DataResource::DataResource;

    std::string typeName() const override { return "BinaryDataResource"; }

protected:
    std::shared_ptr<LoaderItem> initLoader() override;
};

}  // namespace lumi
