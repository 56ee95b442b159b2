/*
 * Builds a bitmap font from two parts, a descriptor and a glyph image. initContent reads the
 * descriptor first and keeps it in descriptor_ until finishImage joins it with the texture and
 * registers the font. That may happen at once or after the image decoder delivers, so descriptor_
 * bridges the two steps; it is cleared once used, when a placeholder is made, and on disposal.
 */
#include "resources/resources/resourceTypes/BitmapFontResource.h"

#include "core/util/ViewportUtil.h"
#include "platform/error/Error.h"
#include "platform/loading/BinaryLoader.h"
#include "platform/loading/LoaderQueue.h"
#include "platform/loading/XmlLoader.h"
#include "platform/texture/BitmapFont.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/PlaceholderTextures.h"

namespace lumi {

std::shared_ptr<LoaderItem> BitmapFontResource::initLoader() {
    if (!services().loaders || urls().empty()) return nullptr;
    const auto& loaders = services().loaders;
    auto queue = std::make_shared<LoaderQueue>("BitmapFontResource", LoaderQueue::DEFAULT_MAX_CONNECTIONS, loaders);
    queue->setAutoStart(false);
    // The order of the parts matters: initContent reads index 0 as the descriptor and index 1 as
    // the image.
    queue->append(std::make_shared<XmlLoader>(loaders, urls()[0]));
    if (urls().size() > 1) queue->append(std::make_shared<BinaryLoader>(loaders, urls()[1]));
    return queue;
}

void BitmapFontResource::initContent(const ResourceContent::List& content) {
    const Value descriptor = ResourceContent::at(content, 0);
    const Value image = ResourceContent::at(content, 1);
    descriptor_ = TextureDescriptor::read(descriptor, "No font data.");
    if (convertImage(image, {{url(0), descriptor}, {url(1), image}})) finishImage();
}

double BitmapFontResource::textureScale() const {
    // Only an explicit false gives 1; an option that yields no boolean compares unequal to false
    // and takes the profile's scale.
    if (properties()["useTextureScale"].asBool() == std::optional<bool>(false)) return 1;
    return ViewportUtil::textureScale();
}

void BitmapFontResource::finishImage() {
    LoadResult<BitmapFont> built =
        descriptor_ ? descriptor_->makeFont(texture()) : LoadResult<BitmapFont>::failure("No font data.");
    if (!built.ok()) throw Error(built.error);
    bitmapFont_ = std::move(built.value);
    descriptor_.reset();
    if (services().fonts) {
        services().fonts->add(name(), bitmapFont_);
        registered_ = true;
    }
    confirmLoaded();
}

BaseTextureResource::Placeholder BitmapFontResource::makePlaceholder() {
    // Without a descriptor no font can be built over the placeholder texture.
    descriptor_.reset();
    if (!services().graphics) return {};
    return {PlaceholderTextures::black(*services().graphics), true};
}

// The registry entry is removed only while it still holds this very font, so another font
// registered since under the same name stays. bitmapFont_ is reset after that check because the
// check compares against it.
void BitmapFontResource::dispose() {
    // The registration goes first (the registry does not dispose fonts), then the texture.
    if (registered_ && services().fonts && services().fonts->find(name()) == bitmapFont_) {
        services().fonts->remove(name());
    }
    registered_ = false;
    BaseTextureResource::dispose();
    bitmapFont_.reset();
    descriptor_.reset();
}

}  // namespace lumi
