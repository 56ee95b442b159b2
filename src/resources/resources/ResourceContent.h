#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"

namespace pugi {
class xml_document;
}

namespace lumi {

class LoaderContent;
class LoaderItem;

// The content of a resource is a list of values, element 0 for the main part and element 1 for
// the second part: entries of a data bundle as they are, or what a loader delivered (bytes as a
// byte array, text as a string, an XML document as an XmlDocumentValue, a sound as a SoundValue,
// nothing as null). These are the conversions and the readings the resource types share.
class ResourceContent {
public:
    using List = std::vector<Value>;

    // One loader content as a value; a queue's list becomes an array.
    static Value fromLoader(const LoaderContent& content);
    // What a finished loader delivered, as a content list: a queue's children's contents in
    // order (null for a failed child), else a list of the one value.
    static List listFromLoader(const LoaderItem& loader);

    // Element i, or null past the end.
    static Value at(const List& content, std::size_t i);

    // The bytes of a byte array; none for any other value.
    static std::shared_ptr<const std::vector<uint8_t>> bytes(const Value& value);
    // The text of a string or of XML text; none for any other value.
    static std::optional<std::string_view> text(const Value& value);
    // The document of an XmlDocumentValue; none for any other value.
    static std::shared_ptr<const pugi::xml_document> xmlDocument(const Value& value);
};

}  // namespace lumi
