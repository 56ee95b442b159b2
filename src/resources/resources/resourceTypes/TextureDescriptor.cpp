/*
 * Reduces each form a descriptor can arrive in to one of three kinds, then sends every later
 * question to the reader for that kind. XML is kept as text, even when it came as a parsed
 * document, so the result does not depend on that document's lifetime.
 */
#include "resources/resources/resourceTypes/TextureDescriptor.h"

#include <sstream>

#include <pugixml.hpp>

#include "platform/error/Error.h"
#include "platform/json/JsonReader.h"
#include "platform/texture/BitmapFont.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/value/ByteArray.h"
#include "resources/resources/ResourceContent.h"

namespace lumi {

// The order of the tests decides the kind. Bytes count as XML, a plain string as JSON text, and
// what is left as a decoded JSON value. Nullish content throws with the caller's message.
TextureDescriptor TextureDescriptor::read(const Value& content, const char* missing) {
    TextureDescriptor d;
    if (const auto document = ResourceContent::xmlDocument(content)) {
        std::ostringstream text;
        // Raw format writes the document without indentation or line breaks of its own.
        document->save(text, "", pugi::format_raw);
        d.kind_ = Kind::Xml;
        d.text_ = text.str();
    } else if (const auto xml = content.asXml()) {
        d.kind_ = Kind::Xml;
        d.text_ = std::string(*xml);
    } else if (const auto bytes = content.asByteArray()) {
        d.kind_ = Kind::Xml;
        d.text_ = std::string(bytes->view());
    } else if (content.isNullish()) {
        throw Error(missing);
    } else if (const auto text = content.asString()) {
        d.kind_ = Kind::JsonText;
        d.text_ = std::string(*text);
    } else {
        d.kind_ = Kind::JsonValue;
        d.value_ = content;
    }
    return d;
}

std::optional<double> TextureDescriptor::scale() const {
    switch (kind_) {
        case Kind::Xml: return TextureAtlas::scaleOfXml(text_);
        // The text is parsed anew on each call. Text that does not parse simply gives no scale
        // here; makeAtlas and makeFont report their own failures.
        case Kind::JsonText: {
            const json::ParseResult parsed = json::parse(text_);
            return parsed.ok() ? TextureAtlas::scaleOfJson(parsed.value) : std::nullopt;
        }
        case Kind::JsonValue: return TextureAtlas::scaleOfJson(value_);
    }
    return std::nullopt;
}

LoadResult<TextureAtlas> TextureDescriptor::makeAtlas(std::shared_ptr<Texture> texture) const {
    switch (kind_) {
        case Kind::Xml: return TextureAtlas::fromXml(std::move(texture), text_);
        case Kind::JsonText: return TextureAtlas::fromJsonText(std::move(texture), text_);
        case Kind::JsonValue: return TextureAtlas::fromJson(std::move(texture), value_);
    }
    // Reached only if kind_ holds none of the listed values; the switch returns for each of them.
    return LoadResult<TextureAtlas>::failure("unknown descriptor");
}

LoadResult<BitmapFont> TextureDescriptor::makeFont(std::shared_ptr<Texture> texture) const {
    switch (kind_) {
        case Kind::Xml: return BitmapFont::fromXml(std::move(texture), text_);
        case Kind::JsonText: return BitmapFont::fromJsonText(std::move(texture), text_);
        case Kind::JsonValue: return BitmapFont::fromJson(std::move(texture), value_);
    }
    return LoadResult<BitmapFont>::failure("unknown descriptor");
}

}  // namespace lumi
