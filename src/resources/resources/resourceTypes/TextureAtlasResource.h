#pragma once

#include <optional>

#include "resources/resources/resourceTypes/BaseTextureResource.h"
#include "resources/resources/resourceTypes/TextureDescriptor.h"

namespace lumi {

class TextureAtlas;

// A descriptor and an image: the image becomes one texture and the descriptor cuts it into named
// sub-textures. Loaded by a two-part queue (the descriptor by an XML loader for a ".xml" url, a
// text loader for ".json", else a binary loader; the image by a binary loader) whose answers
// are refused when their Content-Type is exactly "text/html". Its texture scale is the
// descriptor's own when it gives one. After a final failure it has no atlas and its texture is
// the default texture, or else a fully transparent 64 x 64 one, and it counts as loaded.
class TextureAtlasResource : public BaseTextureResource {
public:
    using BaseTextureResource::BaseTextureResource;

    // None until built.
    const std::shared_ptr<TextureAtlas>& textureAtlas() const { return textureAtlas_; }
    const std::shared_ptr<Texture>& defaultTexture() const { return defaultTexture_; }
    void setDefaultTexture(std::shared_ptr<Texture> texture) { defaultTexture_ = std::move(texture); }

    void dispose() override;
    std::string typeName() const override { return "TextureAtlasResource"; }

protected:
    std::shared_ptr<LoaderItem> initLoader() override;
    void connectLoader(LoaderItem& loader) override;
    void initContent(const ResourceContent::List& content) override;
    // Builds the atlas; the GPU layer's refusal is raised as a VTGError with its details.
    void finishImage() override;
    double textureScale() const override;
    Placeholder makePlaceholder() override;

private:
    std::optional<TextureDescriptor> descriptor_;
    std::shared_ptr<TextureAtlas> textureAtlas_;
    std::shared_ptr<Texture> defaultTexture_;
};

}  // namespace lumi
