#pragma once

#include "resources/resources/BaseResource.h"

namespace pugi {
class xml_document;
}

namespace lumi {

// An XML document: a document from an XML loader is copied, XML text (or bytes holding it)
// from a data bundle is parsed; a parse error, or content that is no XML at all, is raised.
// A download that the XML loader cannot parse takes the same path as content that cannot be
// set up (retries, then the report), not that of a failed download. XML is never handed to the
// bundle cache.
class XMLResource : public BaseResource {
public:
    using BaseResource::BaseResource;

    // None until loaded and after disposal.
    const std::shared_ptr<const pugi::xml_document>& xml() const { return xml_; }

    void dispose() override;
    uint64_t debugMemUsage() const override { return 0; }
    std::string typeName() const override { return "XMLResource"; }

protected:
    std::shared_ptr<LoaderItem> initLoader() override;
    void connectLoader(LoaderItem& loader) override;
    void initContent(const ResourceContent::List& content) override;

private:
    std::shared_ptr<const pugi::xml_document> xml_;
};

}  // namespace lumi
