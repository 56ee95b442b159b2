#pragma once

#include "platform/loading/Loader.h"

namespace pugi {
class xml_document;
}

namespace lumi {

// Loads and parses an XML document; a parse error is an ioError carrying its line and
// pugixml's message.
class XmlLoader : public Loader {
public:
    using Loader::Loader;

    std::shared_ptr<const pugi::xml_document> document() const { return document_; }
    LoaderContent content() const override { return document_ ? LoaderContent(document_) : LoaderContent(); }

protected:
    void received(std::vector<uint8_t> body) override;
    void resetContent() override { document_.reset(); }

private:
    std::shared_ptr<const pugi::xml_document> document_;
};

}  // namespace lumi
