/*
 * Checks the packed texture format, a 16 byte header followed by the raw pixels, in both
 * directions. Data made by encode() are loaded into a new texture through a graphics context or
 * uploaded into an existing root, and the pixels must come back unchanged. Damaged headers, short
 * data and a full memory budget must each be refused with the right error number.
 */
#include "platform/texture/CompressedTexture.h"

#include <gtest/gtest.h>

#include "platform/error/Error.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {
namespace {

// Mixes an opaque, a half-clear and a fully clear pixel, so a change to alpha on the way through
// would show. Width and height differ, so swapping them would show too.
PixelBuffer checker() {
    PixelBuffer pixels(3, 2, 0xFF112233);
    pixels.setPixel(1, 0, 0x80FF0000);
    pixels.setPixel(2, 1, 0x00000000);
    return pixels;
}

// Returns 0 when creation succeeds, so a row that is wrongly accepted fails its comparison with a
// real error number.
int errorIdOf(GraphicsContext& context, const std::vector<uint8_t>& bytes) {
    try {
        CompressedTexture::create(context, bytes);
    } catch (const Error& e) {
        return e.errorId();
    }
    return 0;
}

TEST(CompressedTexture, data_go_into_a_new_or_an_existing_texture_as_they_are) {
    GraphicsContext context;
    const std::vector<uint8_t> data = CompressedTexture::encode(checker());
    // 16 bytes of header and 3 * 2 pixels of 4 bytes make 40.
    ASSERT_EQ(data.size(), 16u + 3 * 2 * 4);
    EXPECT_TRUE(CompressedTexture::isCompressedTexture(data));

    auto texture = CompressedTexture::create(context, data, 2, true);
    // The scale of 2 does not alter the root, whose size stays in pixels.
    EXPECT_EQ(texture->root()->width(), 3);
    EXPECT_EQ(texture->root()->height(), 2);
    EXPECT_EQ(texture->scale(), 2);
    EXPECT_TRUE(texture->root()->mipmaps());
    EXPECT_EQ(texture->root()->pixels().bytes(), checker().bytes());

    // Dropping the pixels first proves that the values read next come from the upload. The upload
    // needs a root of matching size, so the 2x2 root refuses the 3x2 data.
    texture->root()->dropData();
    CompressedTexture::uploadInto(*texture->root(), data);
    EXPECT_EQ(texture->root()->pixels().pixel(1, 0), 0x80FF0000u);
    TextureRoot other(2, 2);
    EXPECT_THROW(CompressedTexture::uploadInto(other, data), Error);
}

TEST(CompressedTexture, is_recognised_by_its_header_and_wrong_data_are_refused) {
    GraphicsContext context;
    const std::vector<uint8_t> good = CompressedTexture::encode(checker());
    const auto changed = [&](std::size_t at, uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Fifteen bytes are one short of a full header. The PNG signature further down is padded to 16
    // bytes, so there the content has to decide, not the length.
    EXPECT_FALSE(CompressedTexture::isCompressedTexture(std::vector<uint8_t>(good.begin(), good.begin() + 15)));
    EXPECT_FALSE(CompressedTexture::isCompressedTexture(changed(0, 'X')));
    EXPECT_FALSE(CompressedTexture::isCompressedTexture(std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0, 0, 0, 0, 0}));

    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto truncated = good;
    truncated.pop_back();
    // Byte 4 is the version, byte 5 the format, and the width starts at byte 8 with its lowest
    // byte first. Clearing byte 8 turns the width 3 into 0, while setting byte 11 to 1 makes it
    // 0x01000003, over 16 million.
    const Row rows[] = {
        {"another version", changed(4, 2)},   {"another format", changed(5, 7)},
        {"no width", changed(8, 0)},          {"wider than allowed", changed(11, 0x01)},
        {"pixels missing", truncated},        {"not LCTX", changed(1, 'X')},
    };
    for (const Row& row : rows) EXPECT_EQ(errorIdOf(context, row.bytes), 2015) << row.what;

    // The data are valid but need 24 bytes of pixels against a limit of 16, so the error is the
    // resource limit, not the one for bad data.
    context.setTextureMemoryLimit(16);
    EXPECT_EQ(errorIdOf(context, good), 3691);
}

}  // namespace
}  // namespace lumi
