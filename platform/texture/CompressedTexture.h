#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace lumi {

class GraphicsContext;
class PixelBuffer;
class Texture;
class TextureRoot;

// Texture data in the GPU layer's own form ("LCTX"): a 16-byte header and the pixels in the
// layout a texture root holds them, so they go to the texture as they are, without an image
// decoder. The header: "LCTX", version 1, format 0 (32-bit BGRA, straight alpha), two zero
// bytes, then width and height as 32-bit little-endian numbers. Layout in
// platform/texture/README.md.
class CompressedTexture {
public:
    static constexpr std::size_t HEADER_SIZE = 16;
    static constexpr uint8_t VERSION = 1;
    static constexpr uint8_t FORMAT_BGRA = 0;

    struct Header {
        int width = 0;
        int height = 0;
        uint8_t format = FORMAT_BGRA;
    };

    // The data start with the "LCTX" header (whatever follows).
    static bool isCompressedTexture(std::span<const uint8_t> bytes);

    // A new texture of the data in the context, of `scale` pixels a point. Throws lumi::Error
    // for a header or size that is wrong (2015) and when the texture memory is exhausted (3691).
    static std::shared_ptr<Texture> create(GraphicsContext& context, std::span<const uint8_t> bytes, double scale = 1,
                                           bool mipmaps = false);
    // Into an existing texture of the same size; throws lumi::Error otherwise.
    static void uploadInto(TextureRoot& root, std::span<const uint8_t> bytes);

    // The data of the pixels, for tools and tests.
    static std::vector<uint8_t> encode(const PixelBuffer& pixels);

private:
    static Header readHeader(std::span<const uint8_t> bytes);
};

}  // namespace lumi
