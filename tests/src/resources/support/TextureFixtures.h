#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/util/ViewportUtil.h"
#include "platform/image/ImageCodec.h"
#include "platform/texture/CompressedTexture.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "platform/value/ByteArray.h"
#include "resources/resources/resourceTypes/WebPDecoder.h"
#include "support/FixtureFiles.h"

namespace lumi::testing {

// The image decoders and texture scale of a test: no WebP decoder unless one is installed,
// the device profile's texture scale as given; both put back when the test ends.
struct TextureSettings {
    explicit TextureSettings(double textureScale = 2) { ViewportUtil::initialize(2048, 1152, textureScale); }
    ~TextureSettings() {
        WebPDecoder::setDecodeFunction({});
        ViewportUtil::reset();
    }
    // The image codec as the WebP decoder, counting its calls.
    void installWebP() {
        WebPDecoder::setDecodeFunction([this](std::span<const uint8_t> bytes) -> std::shared_ptr<PixelBuffer> {
            ++webpDecodes;
            LoadResult<PixelBuffer> decoded = ImageCodec::decode(bytes);
            return decoded.ok() ? decoded.value : nullptr;
        });
    }
    int webpDecodes = 0;
};

inline std::vector<uint8_t> pngBytes() { return readFixture("platform/image/fixtures/tiles.png"); }    // 4 x 2
inline std::vector<uint8_t> webpBytes() { return readFixture("platform/image/fixtures/tiles.webp"); }  // 4 x 2
inline std::vector<uint8_t> compressedBytes(int width = 3, int height = 2) {
    return CompressedTexture::encode(PixelBuffer(width, height, 0xFF336699));
}
inline std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
inline Value bytesValue(const std::vector<uint8_t>& bytes) { return Value(ByteArray::make(bytes)); }

// Whether every pixel of the texture has this alpha.
inline bool allAlpha(const Texture& texture, uint32_t alpha) {
    const PixelBuffer& pixels = texture.root()->pixels();
    if (pixels.empty()) return false;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if ((pixels.pixel(x, y) >> 24) != alpha) return false;
    return true;
}

}  // namespace lumi::testing
