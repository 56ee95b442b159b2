#pragma once

#include "resources/resources/resourceTypes/BaseTextureResource.h"

namespace lumi {

// One image file, one texture, at the device profile's texture scale (layout textures, players'
// profile pictures). After a final failure its texture is the requester's default texture, or
// else a fully transparent 64 x 64 one, and it counts as loaded.
class TextureResource : public BaseTextureResource {
public:
    using BaseTextureResource::BaseTextureResource;

    // The requester's; never disposed with the resource.
    const std::shared_ptr<Texture>& defaultTexture() const { return defaultTexture_; }
    void setDefaultTexture(std::shared_ptr<Texture> texture) { defaultTexture_ = std::move(texture); }

    std::string typeName() const override { return "TextureResource"; }

protected:
    std::shared_ptr<LoaderItem> initLoader() override;
    void initContent(const ResourceContent::List& content) override;
    void finishImage() override;
    double textureScale() const override;
    Placeholder makePlaceholder() override;

private:
    std::shared_ptr<Texture> defaultTexture_;
};

}  // namespace lumi
