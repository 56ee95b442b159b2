#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/texture/LoadResult.h"
#include "platform/texture/PixelBuffer.h"

namespace lumi {

// Decodes PNG, JPEG and WebP bytes into BGRA pixels, and encodes pixels as PNG or JPEG.
// Synchronous; ImageDecoder spreads decoding over frames.
class ImageCodec {
public:
    // Pictures larger than this on either side are refused before anything is allocated
    // (where the format's header tells the size up front).
    static constexpr int MAX_SIDE = 8192;

    // "png", "jpeg", "webp", or empty for anything else.
    static std::string_view sniff(std::span<const uint8_t> bytes);
    // RIFF container of WebP: more than 12 bytes, "RIFF" at 0 and "WEBP" at 8.
    static bool isWebP(std::span<const uint8_t> bytes);

    // The pixels, or an error naming what was wrong; never throws.
    static LoadResult<PixelBuffer> decode(std::span<const uint8_t> bytes);
    // Empty with `error` set on failure.
    static std::vector<uint8_t> encodePng(const PixelBuffer& pixels, std::string* error = nullptr);
    static std::vector<uint8_t> encodeJpeg(const PixelBuffer& pixels, int quality, std::string* error = nullptr);
};

}  // namespace lumi
