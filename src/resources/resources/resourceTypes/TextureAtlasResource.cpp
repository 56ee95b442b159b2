/*
 * Loads a descriptor and an image as a two-part queue and turns them into a texture atlas. The
 * descriptor is read before the image is converted, so that textureScale can already answer from
 * it; once the atlas is built the descriptor is dropped. If that fails for good, makePlaceholder
 * supplies a texture instead.
 */
#include "resources/resources/resourceTypes/TextureAtlasResource.h"

#include "core/error/VTGError.h"
#include "core/util/ViewportUtil.h"
#include "platform/loading/BinaryLoader.h"
#include "platform/loading/LoaderQueue.h"
#include "platform/loading/TextLoader.h"
#include "platform/loading/XmlLoader.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/PlaceholderTextures.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/value/Object.h"

namespace lumi {

std::shared_ptr<LoaderItem> TextureAtlasResource::initLoader() {
    if (!services().loaders || urls().empty()) return nullptr;
    const auto& loaders = services().loaders;
    // The append order matters: the descriptor goes in first and the image second, matching
    // positions 0 and 1 that initContent reads.
    auto queue = std::make_shared<LoaderQueue>("TextureAtlasResource", LoaderQueue::DEFAULT_MAX_CONNECTIONS, loaders);
    // Started by whoever queues it, or by a retry.
    queue->setAutoStart(false);
    const std::string& descriptor = urls()[0];
    // The test looks for the ending anywhere in the url, so "a.xml?v=2" still gets the XML loader,
    // and ".xml" wins when both endings occur.
    if (descriptor.find(".xml") != std::string::npos) {
        queue->append(std::make_shared<XmlLoader>(loaders, descriptor));
    } else if (descriptor.find(".json") != std::string::npos) {
        queue->append(std::make_shared<TextLoader>(loaders, descriptor));
    } else {
        queue->append(std::make_shared<BinaryLoader>(loaders, descriptor));
    }
    if (urls().size() > 1) queue->append(std::make_shared<BinaryLoader>(loaders, urls()[1]));
    return queue;
}

void TextureAtlasResource::connectLoader(LoaderItem& item) {
    BaseTextureResource::connectLoader(item);
    auto* queue = dynamic_cast<LoaderQueue*>(&item);
    if (!queue) return;
    // The callback holds the resource weakly, so a running load does not keep it alive. The raw
    // pointer serves only to ask isCurrent whether this queue is still the one in use.
    std::weak_ptr<TextureAtlasResource> weak = std::static_pointer_cast<TextureAtlasResource>(shared_from_this());
    LoaderItem* raw = &item;
    // An HTML page in place of a descriptor or an image is a failed load, not content.
    keepConnection(queue->childHttpStatus.add(
        [weak, raw](const std::shared_ptr<LoaderItem>& child, const LoaderHttpStatus& status) {
            auto self = weak.lock();
            if (!self || !self->isCurrent(raw)) return;
            for (const std::string& type : status.headers.all("Content-Type")) {
                if (type != "text/html") continue;
                // Reported against the child's own url, so the failure names the part that went
                // wrong. The return after it keeps a repeated header from raising a second
                // failure.
                self->onFail(LoadFailure{"httpStatus",
                                         LoaderError{status.status, "a text/html answer from " + status.url},
                                         child ? urlOf(*child) : std::string()});
                return;
            }
        }));
}

void TextureAtlasResource::initContent(const ResourceContent::List& content) {
    const Value descriptor = ResourceContent::at(content, 0);
    const Value image = ResourceContent::at(content, 1);
    // A missing descriptor throws here, before any work is done on the image.
    descriptor_ = TextureDescriptor::read(descriptor, "No atlas data.");
    if (convertImage(image, {{url(0), descriptor}, {url(1), image}})) finishImage();
}

// The descriptor's own scale wins. Without a descriptor, or with one that gives no scale, the
// viewport's scale applies.
double TextureAtlasResource::textureScale() const {
    if (descriptor_) {
        if (const std::optional<double> own = descriptor_->scale()) return *own;
    }
    return ViewportUtil::textureScale();
}

// Needs the descriptor kept by initContent. On failure the details tell a missing texture, a
// texture without data and a refused atlas apart; only the last adds the native size.
void TextureAtlasResource::finishImage() {
    const std::shared_ptr<Texture> image = texture();
    LoadResult<TextureAtlas> built =
        descriptor_ ? descriptor_->makeAtlas(image) : LoadResult<TextureAtlas>::failure("No atlas data.");
    if (!built.ok()) {
        auto details = Object::make();
        if (!image) {
            details->set("error_message", Value("TextureAtlasResource.makeAtlas _texture is null."));
        } else if (!image->root()->hasData()) {
            details->set("error_message", Value("TextureAtlasResource.makeAtlas _texture.root is null."));
        } else {
            details->set("error_message", Value("TextureAtlasResource.makeAtlas error."));
            details->set("width", Value(image->nativeWidth()));
            details->set("height", Value(image->nativeHeight()));
        }
        details->set("url0", urlValue(0));
        details->set("url1", urlValue(1));
        throw VTGError(built.error, Value(details));
    }
    // The atlas is in place before confirmLoaded, so whoever is told of the load already finds it.
    textureAtlas_ = std::move(built.value);
    descriptor_.reset();
    confirmLoaded();
}

// The flag is false for the requester's default texture and true for the transparent one obtained
// here. Without graphics there is no placeholder at all.
BaseTextureResource::Placeholder TextureAtlasResource::makePlaceholder() {
    descriptor_.reset();
    if (defaultTexture_) return {defaultTexture_, false};
    if (!services().graphics) return {};
    return {PlaceholderTextures::transparent(*services().graphics), true};
}

// The default texture is left alone, since it was handed in from outside.
void TextureAtlasResource::dispose() {
    BaseTextureResource::dispose();
    textureAtlas_.reset();
    descriptor_.reset();
}

}  // namespace lumi
