#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/texture/LoadResult.h"
#include "platform/value/Value.h"

namespace lumi {

class Texture;

// One character of a bitmap font, in points: where its picture sits relative to the pen
// (offsets from the top of the line) and how far the pen moves on.
struct BitmapGlyph {
    char32_t id = 0;
    std::shared_ptr<Texture> texture;  // none for a blank glyph such as the space
    double width = 0;
    double height = 0;
    double xOffset = 0;
    double yOffset = 0;
    double xAdvance = 0;
};

// A font drawn from one texture: glyphs, line metrics and kerning pairs. Read from the
// AngelCode XML descriptor or its JSON form (platform/texture/README.md); metrics in the
// descriptor are pixels of the texture and become points by the texture's scale.
class BitmapFont {
public:
    BitmapFont(std::string name, std::shared_ptr<Texture> texture, double size, double lineHeight, double baseline);

    static LoadResult<BitmapFont> fromXml(std::shared_ptr<Texture> texture, std::string_view xml);
    static LoadResult<BitmapFont> fromJson(std::shared_ptr<Texture> texture, const Value& descriptor);
    static LoadResult<BitmapFont> fromJsonText(std::shared_ptr<Texture> texture, std::string_view json);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The size the glyphs were drawn at, in points.
    double size() const { return size_; }
    double lineHeight() const { return lineHeight_; }
    double baseline() const { return baseline_; }

    // None when the font lacks the character.
    const BitmapGlyph* glyph(char32_t id) const;
    // What to draw for a character the font lacks: its "?" when it has one, else none.
    const BitmapGlyph* missingGlyph() const;
    // The pen adjustment between two characters; 0 when the pair has none.
    double kerning(char32_t first, char32_t second) const;
    std::size_t glyphCount() const { return glyphs_.size(); }

    // Throws lumi::Error when the glyph's texture is not a region of the font's texture.
    void addGlyph(BitmapGlyph glyph);
    void addKerning(char32_t first, char32_t second, double amount);

private:
    static uint64_t pairKey(char32_t a, char32_t b) { return uint64_t(a) << 32 | b; }

    std::string name_;
    std::shared_ptr<Texture> texture_;
    double size_;
    double lineHeight_;
    double baseline_;
    std::unordered_map<char32_t, BitmapGlyph> glyphs_;
    std::unordered_map<uint64_t, double> kerning_;
};

}  // namespace lumi
