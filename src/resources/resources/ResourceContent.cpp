/*
 * Turns what loaders deliver into values and reads bytes, text or XML documents back out of them.
 * fromLoader() converts one content and recurses into nested lists, while listFromLoader() unpacks
 * the outermost list itself. The readers return nothing for a value of another kind, so callers
 * can probe without knowing the kind.
 */
#include "resources/resources/ResourceContent.h"

#include <any>

#include "platform/audio/Sound.h"
#include "platform/loading/LoaderContent.h"
#include "platform/loading/LoaderItem.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "resources/resources/SoundValue.h"
#include "resources/resources/XmlDocumentValue.h"

namespace lumi {

// The forms are tried in turn; content that fits none of them gives null, just as empty content
// does.
Value ResourceContent::fromLoader(const LoaderContent& content) {
    if (content.empty()) return Value::null();
    if (auto bytes = content.bytes()) {
        // The loader hands its buffer over: it is released right after the conversion, and no
        // resource writes into its content.
        return Value(std::const_pointer_cast<ByteArray>(bytes));
    }
    if (const std::string* text = content.text()) return Value(*text);
    if (auto document = content.xml()) return Value(std::make_shared<XmlDocumentValue>(document));
    if (const auto* sound = content.as<std::shared_ptr<Sound>>()) return Value(std::make_shared<SoundValue>(*sound));
    if (const auto* list = content.list()) {
        auto array = Array::make();
        // Empty parts are pushed as null, not left out, so positions match the loader's list.
        for (const LoaderContent& part : *list) array->push(fromLoader(part));
        return Value(array);
    }
    return Value::null();
}

ResourceContent::List ResourceContent::listFromLoader(const LoaderItem& loader) {
    const LoaderContent content = loader.content();
    if (const auto* list = content.list()) {
        List parts;
        parts.reserve(list->size());
        for (const LoaderContent& part : *list) parts.push_back(fromLoader(part));
        return parts;
    }
    // An empty content gives a list holding one null, not an empty list.
    return {fromLoader(content)};
}

Value ResourceContent::at(const List& content, std::size_t i) { return i < content.size() ? content[i] : Value::null(); }

std::shared_ptr<const std::vector<uint8_t>> ResourceContent::bytes(const Value& value) {
    // The result points at the vector but shares ownership of the whole array, so the bytes live
    // as long as the result is held.
    std::shared_ptr<ByteArray> array = value.asByteArray();
    if (!array) return nullptr;
    // Shares the byte array's buffer.
    return std::shared_ptr<const std::vector<uint8_t>>(array, &array->bytes);
}

// Returns a view, so whatever holds the text must outlive it.
std::optional<std::string_view> ResourceContent::text(const Value& value) {
    if (auto s = value.asString()) return s;
    return value.asXml();
}

std::shared_ptr<const pugi::xml_document> ResourceContent::xmlDocument(const Value& value) {
    auto host = value.asHost<XmlDocumentValue>();
    return host ? host->document() : nullptr;
}

}  // namespace lumi
