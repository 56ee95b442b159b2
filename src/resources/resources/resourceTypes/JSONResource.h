#pragma once

#include "resources/resources/BaseResource.h"

namespace lumi {

// A JSON document: text from a text loader or a data bundle is read with the JSON reader; any
// other value served from a data bundle (an object, a list) is the data as it is. Text that
// does not read, or reads as null, raises the VTGError "JSON Resource Syntax Error" with the
// url, the reader's message, the line of the error (-1 when the strict reader finds none), the
// text and its length.
class JSONResource : public BaseResource {
public:
    using BaseResource::BaseResource;

    // The decoded value; undefined until loaded and after disposal.
    const Value& data() const { return data_; }

    void dispose() override;
    uint64_t debugMemUsage() const override { return 0; }
    std::string typeName() const override { return "JSONResource"; }

protected:
    std::shared_ptr<LoaderItem> initLoader() override;
    void initContent(const ResourceContent::List& content) override;

private:
    Value data_;
};

}  // namespace lumi
