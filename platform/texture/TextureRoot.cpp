/*
 * Holds one texture's pixels and counts the changes to them. fill and the copying upload both end
 * in the moving upload, which checks the size and raises the version; dropData raises it too, and
 * restore leaves the refilling to the callback.
 */
#include "platform/texture/TextureRoot.h"

#include <atomic>

#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"

namespace lumi {

static uint64_t nextTextureId() {
    // Atomic, so roots created on different threads still get different ids.
    static std::atomic<uint64_t> next{1};
    return next++;
}

TextureRoot::TextureRoot(int width, int height, double scale, bool mipmaps)
    : width_(width), height_(height), scale_(scale > 0 ? scale : 1), mipmaps_(mipmaps), id_(nextTextureId()) {
    if (width <= 0 || height <= 0) {
        throw Error("Invalid texture size " + std::to_string(width) + "x" + std::to_string(height), 0,
                    "ArgumentError");
    }
}

void TextureRoot::upload(const PixelBuffer& pixels) {
    PixelBuffer copy = pixels;
    upload(std::move(copy));
}

void TextureRoot::upload(PixelBuffer&& pixels) {
    // Checked before the move, so a refused buffer leaves the old pixels and version in place.
    if (pixels.width() != width_ || pixels.height() != height_) {
        throw Error("Pixels of " + std::to_string(pixels.width()) + "x" + std::to_string(pixels.height()) +
                        " do not fit a texture of " + std::to_string(width_) + "x" + std::to_string(height_),
                    0, "ArgumentError");
    }
    pixels_ = std::move(pixels);
    ++version_;
}

void TextureRoot::fill(uint32_t argb) {
    upload(PixelBuffer(width_, height_, argb));
}

void TextureRoot::dropData() {
    pixels_ = PixelBuffer();
    ++version_;
}

bool TextureRoot::restore() {
    if (!restore_) return false;
    UncaughtErrors::runGuarded([&] { restore_(*this); });
    // Says that a callback was run, not that the pixels are back.
    return true;
}

}  // namespace lumi
