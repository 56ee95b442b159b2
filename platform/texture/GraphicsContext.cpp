#include "platform/texture/GraphicsContext.h"

#include <algorithm>

#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {

GraphicsContext::GraphicsContext() = default;
GraphicsContext::~GraphicsContext() = default;

void GraphicsContext::track(const std::shared_ptr<TextureRoot>& root) {
    std::erase_if(roots_, [](const auto& w) { return w.expired(); });
    roots_.push_back(root);
}

std::shared_ptr<TextureRoot> GraphicsContext::createRoot(int width, int height, double scale, bool mipmaps) {
    auto root = std::make_shared<TextureRoot>(width, height, scale, mipmaps);
    track(root);
    return root;
}

std::shared_ptr<Texture> GraphicsContext::createTexture(const PixelBuffer& pixels, double scale, bool mipmaps) {
    auto root = createRoot(pixels.width(), pixels.height(), scale, mipmaps);
    root->upload(pixels);
    return std::make_shared<Texture>(root);
}

std::shared_ptr<Texture> GraphicsContext::createFilled(int width, int height, uint32_t argb, double scale) {
    auto root = createRoot(width, height, scale);
    root->fill(argb);
    root->setRestoreCallback([argb](TextureRoot& r) { r.fill(argb); });
    return std::make_shared<Texture>(root);
}

void GraphicsContext::created(std::string driverInfo) {
    bool recreation = creations_ > 0;
    ++creations_;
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
