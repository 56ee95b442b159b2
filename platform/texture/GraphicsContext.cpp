/*
 * Creates texture roots under a shared byte budget and carries them through loss and re-creation
 * of the context. Roots are made in tryCreateRoot, which checks the budget and then records the
 * root weakly; createRoot turns its failure into a throw. Memory use is summed from that weak
 * list, and a loss and a later creation walk it too, so a root leaves the budget when its last
 * owner lets go.
 */
#include "platform/texture/GraphicsContext.h"

#include <algorithm>

#include "platform/error/Error.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {

GraphicsContext::GraphicsContext() = default;
GraphicsContext::~GraphicsContext() = default;

void GraphicsContext::track(const std::shared_ptr<TextureRoot>& root) {
    // Sweeping at each insertion keeps the list from growing with textures long gone. Between
    // insertions it may hold expired entries, so readers must skip them.
    std::erase_if(roots_, [](const auto& w) { return w.expired(); });
    roots_.push_back(root);
}

std::size_t GraphicsContext::textureMemoryUsed() const {
    std::size_t bytes = 0;
    for (const auto& weak : roots_)
        if (auto root = weak.lock()) bytes += std::size_t(root->width()) * std::size_t(root->height()) * 4;
    return bytes;
}

GraphicsContext::Creation GraphicsContext::tryCreateRoot(int width, int height, double scale, bool mipmaps) {
    if (width <= 0 || height <= 0) {
        return {nullptr, INVALID_TEXTURE_ERROR,
                "Invalid texture size " + std::to_string(width) + "x" + std::to_string(height)};
    }
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    const std::size_t used = textureMemoryUsed();
    // The subtraction cannot wrap, because the first test has ruled out bytes above the limit.
    // With a limit of 100 and 40 bytes asked for, up to 60 may be in use.
    if (bytes > memoryLimit_ || used > memoryLimit_ - bytes) {
        return {nullptr, RESOURCE_LIMIT_ERROR,
                "Resource limit for this resource type exceeded: a texture of " + std::to_string(width) + "x" +
                    std::to_string(height) + " does not fit the texture memory left"};
    }
    auto root = std::make_shared<TextureRoot>(width, height, scale, mipmaps);
    track(root);
    return {root, 0, {}};
}

std::shared_ptr<TextureRoot> GraphicsContext::createRoot(int width, int height, double scale, bool mipmaps) {
    Creation c = tryCreateRoot(width, height, scale, mipmaps);
    // The id picks the kind of error: exhausted memory is a plain Error, a bad size an
    // ArgumentError.
    if (!c.ok()) throw Error(c.error, c.errorId, c.errorId == RESOURCE_LIMIT_ERROR ? "Error" : "ArgumentError");
    return c.root;
}

std::shared_ptr<Texture> GraphicsContext::createTexture(const PixelBuffer& pixels, double scale, bool mipmaps) {
    auto root = createRoot(pixels.width(), pixels.height(), scale, mipmaps);
    root->upload(pixels);
    return std::make_shared<Texture>(root);
}

std::shared_ptr<Texture> GraphicsContext::createFilled(int width, int height, uint32_t argb, double scale) {
    auto root = createRoot(width, height, scale);
    root->fill(argb);
    // The callback gets the root as an argument; capturing the shared pointer instead would make
    // the root own itself and never be freed.
    root->setRestoreCallback([argb](TextureRoot& r) { r.fill(argb); });
    return std::make_shared<Texture>(root);
}

void GraphicsContext::created(std::string driverInfo) {
    bool recreation = creations_ > 0;
    ++creations_;
    // State is set before the restore callbacks and listeners run, so they see an available
    // context.
    available_ = true;
    driverInfo_ = std::move(driverInfo);
    if (recreation) {
        // Callbacks may create textures; walk a copy.
        auto roots = roots_;
        // Only roots whose pixels went with the old context need them back.
        for (auto& weak : roots)
            if (auto root = weak.lock(); root && !root->hasData()) root->restore();
    }
    dispatchEventWith(Event::CONTEXT_CREATED, false, driverInfo_);
}

void GraphicsContext::lose() {
    // A loss before the first creation, or a second one in a row, does nothing and sends no event.
    if (!available_) return;
    available_ = false;
    for (auto& weak : roots_)
        if (auto root = weak.lock()) root->dropData();
    dispatchEventWith(Event::CONTEXT_LOST);
}

std::size_t GraphicsContext::liveTextureCount() const {
    return static_cast<std::size_t>(std::count_if(roots_.begin(), roots_.end(), [](const auto& w) { return !w.expired(); }));
}

}  // namespace lumi
