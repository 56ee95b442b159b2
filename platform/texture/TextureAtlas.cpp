/*
 * Builds an atlas of named sub-textures from an XML or JSON descriptor. Both forms hand their
 * regions one at a time to the same build step, so field reading, the naming rules and the error
 * texts are shared. Each region then goes through addRegion, which checks it in pixels and cuts a
 * sub-texture in points. Problems met during that walk travel as DescriptorFields::Invalid and
 * come out as a failed LoadResult, while a direct call to addRegion throws Error. The lookups rely
 * on the map keeping names sorted.
 */
#include "platform/texture/TextureAtlas.h"

#include <cmath>
#include <set>

#include "platform/error/Error.h"
#include "platform/json/JsonReader.h"
#include "platform/texture/DescriptorFields.h"
#include "platform/texture/Texture.h"
#include "platform/value/Array.h"

namespace lumi {

namespace {

// std::to_string writes six decimals, so 12.500000 becomes 12.5 and 12.000000 becomes 12. The
// point stops the trimming, so 100.000000 keeps the zeros of 100.
std::string fmt(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

TextureAtlas::Region readRegion(const DescriptorFields& f, const std::string& what) {
    TextureAtlas::Region r;
    r.rect = {f.requiredNumber("x", what), f.requiredNumber("y", what), f.requiredNumber("width", what),
              f.requiredNumber("height", what)};
    // One frame field is enough to make all four required, so a partly written frame is not
    // quietly taken for an untrimmed region.
    bool anyFrame = f.has("frameX") || f.has("frameY") || f.has("frameWidth") || f.has("frameHeight");
    if (anyFrame) {
        r.frame = Rectangle{f.requiredNumber("frameX", what), f.requiredNumber("frameY", what),
                            f.requiredNumber("frameWidth", what), f.requiredNumber("frameHeight", what)};
    }
    r.rotated = f.flag("rotated");
    return r;
}

// Reads every region into the atlas, or gives the first problem found.
template <class Each>
LoadResult<TextureAtlas> build(std::shared_ptr<Texture> texture, Each&& forEachRegion) {
    // Turned into a failure here because the TextureAtlas constructor throws Error for a null
    // texture, and it runs outside the try block below.
    if (!texture) return LoadResult<TextureAtlas>::failure("The atlas has no texture");
    auto atlas = std::make_shared<TextureAtlas>(texture);
    // addRegion replaces a region of the same name, so without this set the last duplicate in a
    // descriptor would win unnoticed.
    std::set<std::string, std::less<>> seen;
    try {
        std::size_t index = 0;
        forEachRegion([&](const DescriptorFields& f) {
            std::string name = f.text("name");
            // A nameless region is identified by its position, counted from 0: the second entry is
            // "region 1".
            std::string what = name.empty() ? "region " + std::to_string(index) : "region \"" + name + "\"";
            ++index;
            if (name.empty()) throw DescriptorFields::Invalid(what + " has no name");
            if (!seen.insert(name).second) throw DescriptorFields::Invalid(what + " is named twice");
            TextureAtlas::Region r = readRegion(f, what);
            try {
                atlas->addRegion(name, r);
            } catch (const Error& e) {
                // Rethrown as Invalid so that the message gains the region's label and reaches the
                // handler below, as in: region "a": the frame is empty.
                throw DescriptorFields::Invalid(what + ": " + e.what());
            }
        });
    } catch (const DescriptorFields::Invalid& e) {
        // The regions added so far go away with the local atlas; the caller gets no partial
        // result.
        return LoadResult<TextureAtlas>::failure(std::string("Atlas descriptor: ") + e.what());
    }
    return {atlas, {}};
}

}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {
    // Tests the member, since the parameter has been moved from by now.
    if (!texture_) throw Error("An atlas needs a texture", 0, "ArgumentError");
}

// All checks come before the map is touched, so a refused region leaves the atlas as it was. The
// limits use the content size, not width() and height(), because a trimmed texture's frame margins
// have no pixels to cut from.
void TextureAtlas::addRegion(const std::string& name, const Region& region) {
    const Rectangle& r = region.rect;
    double scale = texture_->scale();
    double w = texture_->contentWidth() * scale, h = texture_->contentHeight() * scale;
    // The negated comparisons also refuse a NaN width or height, which a plain <= 0 test would let
    // through.
    if (!(r.width > 0) || !(r.height > 0) || r.x < 0 || r.y < 0) {
        throw Error("the rectangle " + fmt(r.x) + "," + fmt(r.y) + " " + fmt(r.width) + "x" + fmt(r.height) +
                        " is empty or negative",
                    0, "RangeError");
    }
    // Packers write fractional coordinates at fractional scales; allow half a pixel of slack.
    if (r.right() > w + 0.5 || r.bottom() > h + 0.5) {
        // On a texture 256 pixels wide, a right edge at 256.5 still passes and one at 256.6 ends
        // here.
        throw Error("the rectangle " + fmt(r.x) + "," + fmt(r.y) + " " + fmt(r.width) + "x" + fmt(r.height) +
                        " lies outside the " + fmt(w) + "x" + fmt(h) + " texture",
                    0, "RangeError");
    }
    // Only the frame's size is checked; its offsets are taken as they are, with either sign.
    if (region.frame && (!(region.frame->width > 0) || !(region.frame->height > 0))) {
        throw Error("the frame is empty", 0, "RangeError");
    }
    // Texture takes points: at scale 2, a region at x 64 that is 128 pixels wide becomes x 32, 64
    // points wide.
    Rectangle points{r.x / scale, r.y / scale, r.width / scale, r.height / scale};
    std::optional<Rectangle> frame;
    if (region.frame) {
        const Rectangle& f = *region.frame;
        frame = Rectangle{f.x / scale, f.y / scale, f.width / scale, f.height / scale};
    }
    // The entry keeps the region in pixels for getRegion, beside the texture cut in points.
    // Replacing an entry does not change a texture handed out earlier: its holders keep the old
    // region.
    textures_[name] = {region, std::make_shared<Texture>(texture_, points, frame, region.rotated)};
}

bool TextureAtlas::removeRegion(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return false;
    // Drops only the atlas's own reference; a caller still holding the texture can go on drawing
    // it.
    textures_.erase(it);
    return true;
}

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.texture;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // Names that share a prefix are neighbours in the sorted map, so the walk starts at the first
    // candidate and ends at the first mismatch; an empty prefix takes them all. The order is by
    // character, so "walk10" comes before "walk2" unless frame numbers are padded.
    for (auto it = textures_.lower_bound(prefix); it != textures_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second.texture);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> out;
    // The same walk as in getTextures, so for one prefix and an unchanged atlas the two lists
    // match index by index.
    for (auto it = textures_.lower_bound(prefix); it != textures_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

std::optional<TextureAtlas::Region> TextureAtlas::getRegion(std::string_view name) const {
    auto it = textures_.find(name);
    if (it == textures_.end()) return std::nullopt;
    return it->second.region;
}

LoadResult<TextureAtlas> TextureAtlas::fromXml(std::shared_ptr<Texture> texture, std::string_view xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return LoadResult<TextureAtlas>::failure(std::string("Atlas descriptor is not XML: ") + parsed.description() +
                                                 " at offset " + std::to_string(parsed.offset));
    }
    pugi::xml_node root = doc.child("atlas");
    if (!root) return LoadResult<TextureAtlas>::failure("Atlas descriptor: the root element is not <atlas>");
    return build(std::move(texture), [&](auto&& each) {
        // build runs this walk before it returns, while the document that owns the nodes is still
        // alive. A root without region elements gives an empty atlas, not a failure.
        for (pugi::xml_node n : root.children("region")) each(DescriptorFields(n));
    });
}

LoadResult<TextureAtlas> TextureAtlas::fromJson(std::shared_ptr<Texture> texture, const Value& descriptor) {
    if (!descriptor.asObject()) return LoadResult<TextureAtlas>::failure("Atlas descriptor: not a JSON object");
    const Value& regions = descriptor["regions"];
    // A missing list is accepted and gives an empty atlas; a value that is present but not an
    // array is refused.
    if (!regions.isUndefined() && !regions.asArray()) {
        return LoadResult<TextureAtlas>::failure("Atlas descriptor: \"regions\" is not a list");
    }
    return build(std::move(texture), [&](auto&& each) {
        if (auto list = regions.asArray()) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const Value& entry = list->at(i);
                if (!entry.asObject()) {
                    // Thrown inside the walk, so build's handler turns it into the failed result.
                    // Here i equals build's own count, as each earlier entry was passed on.
                    throw DescriptorFields::Invalid("region " + std::to_string(i) + " is not an object");
                }
                each(DescriptorFields(entry));
            }
        }
    });
}

LoadResult<TextureAtlas> TextureAtlas::fromJsonText(std::shared_ptr<Texture> texture, std::string_view json) {
    auto parsed = json::parse(json);
    if (!parsed.ok()) {
        return LoadResult<TextureAtlas>::failure("Atlas descriptor is not JSON: " + parsed.error->message + " at line " +
                                                 std::to_string(parsed.error->line));
    }
    return fromJson(std::move(texture), parsed.value);
}

// Needs no texture, so it can be asked before one exists. fromXml does not apply this value:
// regions are converted with the texture's own scale.
std::optional<double> TextureAtlas::scaleOfXml(std::string_view xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return std::nullopt;
    pugi::xml_attribute a = doc.child("atlas").attribute("scale");
    if (!a) return std::nullopt;
    auto v = DescriptorFields::parseLeadingNumber(a.value());
    if (v && *v > 0) return v;
    return std::nullopt;
}

// Takes a number or a text holding one. Zero, negative, infinite and NaN scales give none, so a
// caller may divide by the result.
std::optional<double> TextureAtlas::scaleOfJson(const Value& descriptor) {
    const Value& s = descriptor["scale"];
    std::optional<double> v;
    if (s.isNumber()) v = s.asNumber();
    if (auto text = s.asString()) v = DescriptorFields::parseNumber(*text);
    if (v && std::isfinite(*v) && *v > 0) return v;
    return std::nullopt;
}

}  // namespace lumi
