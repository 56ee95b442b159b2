/*
 * Loads one XML document and keeps its own copy of it. Content reaches initContent either as a
 * document already parsed by the loader or as text or bytes, which are parsed here.
 */
#include "resources/resources/resourceTypes/XMLResource.h"

#include <pugixml.hpp>

#include "platform/error/Error.h"
#include "platform/loading/XmlLoader.h"
#include "platform/value/ByteArray.h"

namespace lumi {

std::shared_ptr<LoaderItem> XMLResource::initLoader() {
    if (!services().loaders || urls().empty()) return nullptr;
    return std::make_shared<XmlLoader>(services().loaders, urls()[0]);
}

// Sorts loader failures into two paths. Each callback first checks that the resource still exists
// and that this loader is the current one.
void XMLResource::connectLoader(LoaderItem& item) {
    std::weak_ptr<XMLResource> weak = std::static_pointer_cast<XMLResource>(shared_from_this());
    LoaderItem* raw = &item;
    keepConnection(item.complete.add([weak, raw] {
        auto self = weak.lock();
        if (self && self->isCurrent(raw)) self->onComplete();
    }));
    keepConnection(item.ioError.add([weak, raw](const LoaderError& e) {
        auto self = weak.lock();
        if (!self || !self->isCurrent(raw)) return;
        // The data arrived but is not valid XML, so it is passed on with an exception, as bad
        // content, instead of going through onFail like a failed transfer.
        if (e.number == LoaderError::PARSE_FAILED) {
            self->handleLoadFailure(LoadFailure{"contentError", e}, self->urls().empty() ? std::string() : self->urls().back(),
                                    std::make_exception_ptr(Error(e.text)));
        } else {
            self->onFail(LoadFailure{"ioError", e, urlOf(*raw)});
        }
    }));
    keepConnection(item.securityError.add([weak, raw](const LoaderError& e) {
        auto self = weak.lock();
        if (self && self->isCurrent(raw)) self->onFail(LoadFailure{"securityError", e, urlOf(*raw)});
    }));
}

void XMLResource::initContent(const ResourceContent::List& content) {
    const Value part = ResourceContent::at(content, 0);
    auto document = std::make_shared<pugi::xml_document>();
    if (const auto loaded = ResourceContent::xmlDocument(part)) {
        // reset makes a deep copy, so the loader's document can go away afterwards.
        document->reset(*loaded);
    } else {
        // Text is tried first and bytes only when there is none; content that is neither throws
        // with its kind in the message.
        std::optional<std::string_view> text = ResourceContent::text(part);
        const std::shared_ptr<ByteArray> bytes = part.asByteArray();
        if (!text && bytes) text = bytes->view();
        if (!text) throw Error(std::string("XML content expected, got ") + part.kindName());
        // load_buffer works on its own copy of the characters, so the view need not outlive this
        // call.
        const pugi::xml_parse_result parsed = document->load_buffer(text->data(), text->size());
        if (!parsed) {
            throw Error("XML parse error: " + std::string(parsed.description()) + " at offset " +
                        std::to_string(parsed.offset));
        }
    }
    // Set only after parsing has succeeded, so a throw above leaves xml_ as it was.
    xml_ = std::move(document);
    confirmLoaded();
}

void XMLResource::dispose() {
    BaseResource::dispose();
    xml_.reset();
}

}  // namespace lumi
