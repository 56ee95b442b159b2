#pragma once

#include <optional>

#include "resources/resources/resourceTypes/BaseTextureResource.h"
#include "resources/resources/resourceTypes/TextureDescriptor.h"

namespace lumi {

class BitmapFont;

// A font descriptor (XML) and its glyph image, loaded by a two-part queue. The font is registered
// with the text renderer's registry under the resource's name, so that text fields naming it
// draw with it; disposal unregisters it. The texture takes the profile's texture scale, or 1
// when the option "useTextureScale" is false. After a final failure its texture is an opaque
// black 64 x 64 one, no font is registered, and it counts as loaded.
class BitmapFontResource : public BaseTextureResource {
public:
    using BaseTextureResource::BaseTextureResource;

    // None until built.
    const std::shared_ptr<BitmapFont>& bitmapFont() const { return bitmapFont_; }

    void dispose() override;
    std::string typeName() const override { return "BitmapFontResource"; }

protected:
    std::shared_ptr<LoaderItem> initLoader() override;
    void initContent(const ResourceContent::List& content) override;
    void finishImage() override;
    double textureScale() const override;
    Placeholder makePlaceholder() override;

private:
    std::optional<TextureDescriptor> descriptor_;
    std::shared_ptr<BitmapFont> bitmapFont_;
    bool registered_ = false;
};

}  // namespace lumi
