/*
 * Holds a bitmap font's glyphs and kerning, and builds one from an XML or JSON descriptor. Both
 * loaders check the outer shape of their input, then hand build() the info and common fields plus
 * two walkers that feed it glyph and kerning entries one by one, so the validation and unit
 * conversion exist once. Descriptor faults come back as a failed LoadResult with a message, while
 * misuse of the class itself throws.
 */
#include "platform/texture/BitmapFont.h"

#include <cmath>
#include <functional>

#include <pugixml.hpp>

#include "platform/error/Error.h"
#include "platform/json/JsonReader.h"
#include "platform/texture/DescriptorFields.h"
#include "platform/texture/Texture.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi {

BitmapFont::BitmapFont(std::string name, std::shared_ptr<Texture> texture, double size, double lineHeight,
                       double baseline)
    : name_(std::move(name)), texture_(std::move(texture)), size_(size), lineHeight_(lineHeight), baseline_(baseline) {
    // Later code, such as addGlyph, uses the texture without checking it.
    if (!texture_) throw Error("A bitmap font needs a texture", 0, "ArgumentError");
}

const BitmapGlyph* BitmapFont::glyph(char32_t id) const {
    auto it = glyphs_.find(id);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// Null when the font has no "?" either, so callers must handle that.
const BitmapGlyph* BitmapFont::missingGlyph() const { return glyph(U'?'); }

// A pair that is not listed needs no adjustment and gives 0; the order of the two characters
// matters to the caller's meaning of the pair.
double BitmapFont::kerning(char32_t first, char32_t second) const {
    auto it = kerning_.find(pairKey(first, second));
    return it == kerning_.end() ? 0 : it->second;
}

void BitmapFont::addGlyph(BitmapGlyph glyph) {
    // Sharing one root texture is what lets the glyphs of a text be drawn together. A glyph
    // without a texture is accepted, as a space has nothing to draw.
    if (glyph.texture && glyph.texture->root() != texture_->root()) {
        throw Error("A glyph must be drawn from the font's own texture", 0, "ArgumentError");
    }
    // A second glyph with the same id replaces the first.
    glyphs_[glyph.id] = std::move(glyph);
}

void BitmapFont::addKerning(char32_t first, char32_t second, double amount) { kerning_[pairKey(first, second)] = amount; }

namespace {

using Each = std::function<void(const DescriptorFields&)>;
using Walk = std::function<void(const Each&)>;

// Both descriptor forms reduce to: the info and common fields, the glyph entries, the pairs.
LoadResult<BitmapFont> build(const std::shared_ptr<Texture>& texture, const DescriptorFields& info,
                             const DescriptorFields& common, int pages, const Walk& chars, const Walk& kernings) {
    // Checked ahead of the try block, which reads the texture's scale at once.
    if (!texture) return LoadResult<BitmapFont>::failure("The font has no texture");
    try {
        if (pages > 1) throw DescriptorFields::Invalid("fonts of more than one page are not supported");
        // Descriptor numbers are in texture pixels and the font keeps points, so they are divided
        // by this scale: a size of 64 on a texture of scale 2 becomes 32.
        double scale = texture->scale();
        double texW = texture->contentWidth() * scale, texH = texture->contentHeight() * scale;
        // Only the magnitude counts, since descriptors may write the size as a negative number.
        double size = std::abs(info.number("size").value_or(0));
        double lineHeight = common.requiredNumber("lineHeight", "common");
        double base = common.number("base").value_or(lineHeight);
        // Also rejects NaN. It comes before the size fallback below, so that a missing or zero
        // size is replaced by a positive value; text layout divides by the font size.
        if (!(lineHeight > 0)) throw DescriptorFields::Invalid("common \"lineHeight\" must be positive");
        if (size == 0) size = lineHeight;
        auto font = std::make_shared<BitmapFont>(info.text("face"), texture, size / scale, lineHeight / scale,
                                                 base / scale);
        chars([&](const DescriptorFields& c) {
            double id = c.requiredNumber("id", "char");
            // Range first: converting an out-of-range double to an integer is undefined.
            if (!(id >= 0 && id <= 0x10FFFF) || id != std::floor(id))
                throw DescriptorFields::Invalid("char id " + std::to_string(id) + " is not a character");
            std::string what = "char " + std::to_string(static_cast<long long>(id));
            // A missing page means page 0, the only one supported.
            if (c.number("page").value_or(0) != 0) throw DescriptorFields::Invalid(what + " is on a page other than 0");
            double x = c.requiredNumber("x", what), y = c.requiredNumber("y", what);
            double w = c.requiredNumber("width", what), h = c.requiredNumber("height", what);
            // Compared in pixels, with half a pixel allowed for rounding: on a texture 256 wide, x
            // 250 with width 6 fits, while width 7 reaches 257 and is refused.
            if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > texW + 0.5 || y + h > texH + 0.5) {
                throw DescriptorFields::Invalid(what + " lies outside the " + std::to_string(int(texW)) + "x" +
                                                std::to_string(int(texH)) + " texture");
            }
            BitmapGlyph g;
            g.id = static_cast<char32_t>(id);
            g.width = w / scale;
            g.height = h / scale;
            g.xOffset = c.number("xoffset").value_or(0) / scale;
            g.yOffset = c.number("yoffset").value_or(0) / scale;
            // Without an advance, the pen moves by the width of the picture.
            g.xAdvance = c.number("xadvance").value_or(w) / scale;
            // The region is given in points, like the glyph's size. A glyph with no area gets no
            // texture but is still added, so a space keeps its advance.
            if (w > 0 && h > 0) g.texture = std::make_shared<Texture>(texture, Rectangle{x / scale, y / scale, g.width, g.height});
            font->addGlyph(std::move(g));
        });
        // Pairs are only checked for range, not against the glyphs, so a pair may name a character
        // the font lacks.
        kernings([&](const DescriptorFields& k) {
            double first = k.requiredNumber("first", "kerning"), second = k.requiredNumber("second", "kerning");
            double amount = k.requiredNumber("amount", "kerning");
            if (!(first >= 0 && first <= 0x10FFFF) || !(second >= 0 && second <= 0x10FFFF)) {  // NaN fails too
                throw DescriptorFields::Invalid("kerning names no character");
            }
            font->addKerning(static_cast<char32_t>(first), static_cast<char32_t>(second), amount / scale);
        });
        return {font, {}};
    } catch (const DescriptorFields::Invalid& e) {
        return LoadResult<BitmapFont>::failure(std::string("Font descriptor: ") + e.what());
    }
}

}  // namespace

// Only the root and the common element are required. pugixml gives an empty node for an absent
// element, and looping over its children does nothing, so a descriptor without chars or kernings
// loads with none.
LoadResult<BitmapFont> BitmapFont::fromXml(std::shared_ptr<Texture> texture, std::string_view xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return LoadResult<BitmapFont>::failure(std::string("Font descriptor is not XML: ") + parsed.description() +
                                               " at offset " + std::to_string(parsed.offset));
    }
    pugi::xml_node font = doc.child("font");
    if (!font) return LoadResult<BitmapFont>::failure("Font descriptor: the root element is not <font>");
    pugi::xml_node common = font.child("common");
    if (!common) return LoadResult<BitmapFont>::failure("Font descriptor: no <common> element");
    int pages = 0;
    // Only the number of pages matters, as build() refuses more than one.
    for ([[maybe_unused]] pugi::xml_node p : font.child("pages").children("page")) ++pages;
    return build(
        texture, DescriptorFields(font.child("info")), DescriptorFields(common), pages,
        [&](const Each& each) {
            for (pugi::xml_node c : font.child("chars").children("char")) each(DescriptorFields(c));
        },
        [&](const Each& each) {
            for (pugi::xml_node k : font.child("kernings").children("kerning")) each(DescriptorFields(k));
        });
}

LoadResult<BitmapFont> BitmapFont::fromJson(std::shared_ptr<Texture> texture, const Value& descriptor) {
    if (!descriptor.asObject()) return LoadResult<BitmapFont>::failure("Font descriptor: not a JSON object");
    if (!descriptor["common"].asObject()) return LoadResult<BitmapFont>::failure("Font descriptor: no \"common\" object");
    const Value& info = descriptor["info"];
    // Stands in for a missing info object, so that its fields read as absent and build() uses its
    // defaults.
    static const Value emptyObject = Value(makeRef<Object>());
    int pages = 0;
    if (auto list = descriptor["pages"].asArray()) pages = static_cast<int>(list->size());
    // Makes a walker over one list. It holds the list by reference, which works because build()
    // runs it before returning. Its errors are thrown inside build()'s try block and so become a
    // failed result as well.
    auto walk = [](const Value& list, const char* what) {
        return [&list, what](const Each& each) {
            // An absent list means no entries, but a value of another type is an error.
            if (list.isUndefined()) return;
            auto array = list.asArray();
            if (!array) throw DescriptorFields::Invalid(std::string("\"") + what + "\" is not a list");
            for (std::size_t i = 0; i < array->size(); ++i) {
                if (!array->at(i).asObject()) {
                    throw DescriptorFields::Invalid(std::string(what) + " entry " + std::to_string(i) + " is not an object");
                }
                each(DescriptorFields(array->at(i)));
            }
        };
    };
    return build(texture, DescriptorFields(info.asObject() ? info : emptyObject), DescriptorFields(descriptor["common"]),
                 pages, walk(descriptor["chars"], "chars"), walk(descriptor["kernings"], "kernings"));
}

// Adds only the parsing step; a syntax error is reported with its line, and all further checks are
// left to fromJson().
LoadResult<BitmapFont> BitmapFont::fromJsonText(std::shared_ptr<Texture> texture, std::string_view json) {
    auto parsed = json::parse(json);
    if (!parsed.ok()) {
        return LoadResult<BitmapFont>::failure("Font descriptor is not JSON: " + parsed.error->message + " at line " +
                                               std::to_string(parsed.error->line));
    }
    return fromJson(std::move(texture), parsed.value);
}

}  // namespace lumi
