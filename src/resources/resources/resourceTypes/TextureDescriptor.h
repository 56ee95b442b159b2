#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/texture/LoadResult.h"
#include "platform/value/Value.h"

namespace lumi {

class BitmapFont;
class Texture;
class TextureAtlas;

// The descriptor part of an atlas or a bitmap font, as the GPU layer reads it: an XML document
// (a loaded document, XML text, or bytes read as XML text), or the JSON form (a decoded value,
// or JSON text from a text loader).
class TextureDescriptor {
public:
    // Throws lumi::Error with `missing` when there is no value at all.
    static TextureDescriptor read(const Value& content, const char* missing);

    // The descriptor's own texture scale: a JSON "scale" that is a number, else the XML root's
    // "scale" whose leading part is one.
    std::optional<double> scale() const;

    LoadResult<TextureAtlas> makeAtlas(std::shared_ptr<Texture> texture) const;
    LoadResult<BitmapFont> makeFont(std::shared_ptr<Texture> texture) const;

private:
    enum class Kind { Xml, JsonText, JsonValue };
    Kind kind_ = Kind::JsonValue;
    std::string text_;
    Value value_;
};

}  // namespace lumi
