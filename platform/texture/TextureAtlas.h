#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "platform/texture/LoadResult.h"
#include "platform/value/Value.h"

namespace lumi {

class Texture;

// One texture cut into named sub-textures by a descriptor (the XML and JSON forms are in
// platform/texture/README.md). A descriptor that is malformed or names a region outside the
// texture yields an error and no atlas.
class TextureAtlas {
public:
    // In pixels of the atlas image.
    struct Region {
        Rectangle rect;
        std::optional<Rectangle> frame;
        bool rotated = false;
    };

    explicit TextureAtlas(std::shared_ptr<Texture> texture);

    static LoadResult<TextureAtlas> fromXml(std::shared_ptr<Texture> texture, std::string_view xml);
    static LoadResult<TextureAtlas> fromJson(std::shared_ptr<Texture> texture, const Value& descriptor);
    static LoadResult<TextureAtlas> fromJsonText(std::shared_ptr<Texture> texture, std::string_view json);

    // The descriptor's own texture scale ("scale"), when it gives one.
    static std::optional<double> scaleOfXml(std::string_view xml);
    static std::optional<double> scaleOfJson(const Value& descriptor);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Throws lumi::Error when the region lies outside the texture or is empty; replaces a
    // region of the same name.
    void addRegion(const std::string& name, const Region& region);
    bool removeRegion(std::string_view name);

    // None when the atlas has no region of that name.
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    // The regions whose names start with the prefix, in name order (animation frames).
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;
    std::optional<Region> getRegion(std::string_view name) const;
    std::size_t size() const { return textures_.size(); }

private:
    struct Entry {
        Region region;
        std::shared_ptr<Texture> texture;
    };
    std::shared_ptr<Texture> texture_;
    std::map<std::string, Entry, std::less<>> textures_;
};

}  // namespace lumi
