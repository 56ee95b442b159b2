/*
 * Loads one image through a binary loader and is finished as soon as the image has become a
 * texture.
 */
#include "resources/resources/resourceTypes/TextureResource.h"

#include "core/util/ViewportUtil.h"
#include "platform/loading/BinaryLoader.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/PlaceholderTextures.h"

namespace lumi {

std::shared_ptr<LoaderItem> TextureResource::initLoader() {
    if (!services().loaders || urls().empty()) return nullptr;
    return std::make_shared<BinaryLoader>(services().loaders, urls()[0]);
}

void TextureResource::initContent(const ResourceContent::List& content) {
    const Value image = ResourceContent::at(content, 0);
    // Finishes at once only when convertImage returns true.
    if (convertImage(image, {{url(0), image}})) finishImage();
}

void TextureResource::finishImage() { confirmLoaded(); }

double TextureResource::textureScale() const { return ViewportUtil::textureScale(); }

// The flag is false for the requester's default texture, which must outlive this resource, and
// true for the transparent one.
BaseTextureResource::Placeholder TextureResource::makePlaceholder() {
    if (defaultTexture_) return {defaultTexture_, false};
    if (!services().graphics) return {};
    return {PlaceholderTextures::transparent(*services().graphics), true};
}

}  // namespace lumi
