#pragma once

#include <memory>
#include <utility>

#include "platform/value/HostObject.h"

namespace pugi {
class xml_document;
}

namespace lumi {

// A parsed XML document (what an XML loader delivers) carried as a content value of a resource.
class XmlDocumentValue : public HostObject {
public:
    explicit XmlDocumentValue(std::shared_ptr<const pugi::xml_document> document) : document_(std::move(document)) {}

    const std::shared_ptr<const pugi::xml_document>& document() const { return document_; }
    std::string describe() const override { return "[XML document]"; }

private:
    std::shared_ptr<const pugi::xml_document> document_;
};

}  // namespace lumi
