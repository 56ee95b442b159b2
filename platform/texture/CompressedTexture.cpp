/*
 * Turns a byte block with a fixed-size header into a texture, and pixels back into such a block.
 * Creating a texture and uploading into an existing one both pass through readHeader, which throws
 * before any pixel is copied, so pixelsOf can rely on the length matching the size. Creating reads
 * the header before it asks the context for a root, so bad data takes up no texture memory.
 */
#include "platform/texture/CompressedTexture.h"

#include <cstring>
#include <string>

#include "platform/error/Error.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {
namespace {

constexpr uint8_t kMagic[4] = {'L', 'C', 'T', 'X'};
// The largest side the data may claim, as for decoded pictures.
constexpr uint32_t kMaxSide = 8192;

// Shifts build the number low byte first whatever the machine's byte order: 00 01 00 00 reads as
// 256. The caller must have made sure that four bytes are there.
uint32_t readU32(std::span<const uint8_t> bytes, std::size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

void writeU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

[[noreturn]] void refuse(const std::string& why) {
    throw Error("Invalid texture data: " + why, GraphicsContext::INVALID_TEXTURE_ERROR, "ArgumentError");
}

PixelBuffer pixelsOf(const CompressedTexture::Header& header, std::span<const uint8_t> bytes) {
    PixelBuffer pixels(header.width, header.height);
    std::memcpy(pixels.bytes().data(), bytes.data() + CompressedTexture::HEADER_SIZE, pixels.bytes().size());
    return pixels;
}

}  // namespace

bool CompressedTexture::isCompressedTexture(std::span<const uint8_t> bytes) {
    return bytes.size() >= HEADER_SIZE && std::memcmp(bytes.data(), kMagic, 4) == 0;
}

CompressedTexture::Header CompressedTexture::readHeader(std::span<const uint8_t> bytes) {
    if (!isCompressedTexture(bytes)) refuse("no LCTX header");
    if (bytes[4] != VERSION) refuse("version " + std::to_string(bytes[4]));
    if (bytes[5] != FORMAT_BGRA) refuse("format " + std::to_string(bytes[5]));
    const uint32_t width = readU32(bytes, 8);
    const uint32_t height = readU32(bytes, 12);
    // Bounding the sides first keeps the int casts and the size product below in range: 8192 x
    // 8192 x 4 is 268435456 bytes.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        refuse("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    // The length must match exactly, so trailing bytes are refused as well as missing ones: 2x3
    // needs 16 + 24 = 40 bytes.
    const std::size_t expected = HEADER_SIZE + std::size_t(width) * height * 4;
    if (bytes.size() != expected) {
        refuse(std::to_string(bytes.size()) + " bytes where " + std::to_string(expected) + " were announced");
    }
    return {int(width), int(height), bytes[5]};
}

std::shared_ptr<Texture> CompressedTexture::create(GraphicsContext& context, std::span<const uint8_t> bytes,
                                                   double scale, bool mipmaps) {
    const Header header = readHeader(bytes);
    std::shared_ptr<TextureRoot> root = context.createRoot(header.width, header.height, scale, mipmaps);
    root->upload(pixelsOf(header, bytes));
    return std::make_shared<Texture>(root);
}

void CompressedTexture::uploadInto(TextureRoot& root, std::span<const uint8_t> bytes) {
    root.upload(pixelsOf(readHeader(bytes), bytes));
}

std::vector<uint8_t> CompressedTexture::encode(const PixelBuffer& pixels) {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    out.push_back(VERSION);
    out.push_back(FORMAT_BGRA);
    // These two bytes put the width at offset 8, where readHeader looks for it; readHeader does
    // not check their value.
    out.push_back(0);
    out.push_back(0);
    writeU32(out, uint32_t(pixels.width()));
    writeU32(out, uint32_t(pixels.height()));
    out.insert(out.end(), pixels.bytes().begin(), pixels.bytes().end());
    return out;
}

}  // namespace lumi
