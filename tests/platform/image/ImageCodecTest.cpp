/*
 * Image bytes are recognised by content, decoded to pixels and encoded back to PNG, with failures
 * returned as an error text in the result. PNG and WebP fixtures must match a table of pixels
 * exactly, a JPEG only within bounds. Pixels read as 0xAARRGGBB numbers, while the buffer stores
 * blue first.
 */
#include "platform/image/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/FixtureFiles.h"

using namespace lumi;
using lumi::testing::readFixture;

namespace {
// The expected 4x2 picture, row by row. Index 5 is x = 5 % 4 = 1 and y = 5 / 4 = 1, a pixel with
// alpha 0x80.
const uint32_t tiles[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                           0x00000000, 0x80808080, 0xFF000000, 0xFFFFFF00};
}

// The parameter serves twice: as the fixture's file extension and as the name sniff() must return.
class LosslessForms : public ::testing::TestWithParam<std::string> {};

TEST_P(LosslessForms, decode_to_the_exact_bgra_pixels) {
    auto bytes = readFixture("platform/image/fixtures/tiles." + GetParam());
    EXPECT_EQ(ImageCodec::sniff(bytes), GetParam());
    auto result = ImageCodec::decode(bytes);
    ASSERT_TRUE(result.ok()) << result.error;
    // The loop below reads x up to 3 and y up to 1, so a wrong size has to stop the test before
    // it.
    ASSERT_EQ(result.value->width(), 4);
    ASSERT_EQ(result.value->height(), 2);
    for (int i = 0; i < 8; ++i) {
        uint32_t got = result.value->pixel(i % 4, i / 4);
        if (tiles[i] >> 24 == 0) {
            EXPECT_EQ(got >> 24, 0u) << i;  // a transparent pixel's colour does not matter
        } else {
            EXPECT_EQ(got, tiles[i]) << i;
        }
    }
    // Pixel 0 is opaque red, 0xFFFF0000: its blue byte at offset 0 is 0x00 and its red byte at
    // offset 2 is 0xFF.
    EXPECT_EQ(result.value->bytes()[0], 0x00);  // blue first
    EXPECT_EQ(result.value->bytes()[2], 0xFF);  // then green, red
}

INSTANTIATE_TEST_SUITE_P(Fixture, LosslessForms, ::testing::Values("png", "webp"));

TEST(ImageCodecTest, decodes_jpeg_close_to_its_colours) {
    auto result = ImageCodec::decode(readFixture("platform/image/fixtures/halves.jpg"));
    ASSERT_TRUE(result.ok()) << result.error;
    // JPEG is lossy, so the channels are held to bounds instead of exact values: the left sample
    // must be nearly pure red, the right one nearly pure blue.
    uint32_t left = result.value->pixel(2, 4), right = result.value->pixel(13, 4);
    EXPECT_GT((left >> 16) & 0xFF, 0xE0u);
    EXPECT_LT(left & 0xFF, 0x20u);
    EXPECT_GT(right & 0xFF, 0xE0u);
    EXPECT_LT((right >> 16) & 0xFF, 0x20u);
}

TEST(ImageCodecTest, bad_bytes_give_an_error_never_a_crash) {
    std::vector<std::vector<uint8_t>> cases = {
        {},
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
        readFixture("platform/image/fixtures/truncated.png"),
        {0xFF, 0xD8, 0xFF, 0xE0, 0, 0},
    };
    for (const auto& bytes : cases) {
        ::testing::internal::CaptureStderr();  // the PNG library complains on its own
        auto result = ImageCodec::decode(bytes);
        ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(ImageCodecTest, an_oversized_png_is_refused_before_decoding) {
    auto bytes = readFixture("platform/image/fixtures/tiles.png");
    // IHDR width at offset 16, big-endian: 100,000 pixels.
    const uint8_t huge[4] = {0x00, 0x01, 0x86, 0xA0};
    // Only the width changes; the height stays 2, hence "100000x2" in the message. The header's
    // checksum no longer matches, so an error that names the size shows that the size was looked
    // at first.
    std::memcpy(bytes.data() + 16, huge, 4);
    auto result = ImageCodec::decode(bytes);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("100000x2"), std::string::npos) << result.error;
}

TEST(ImageCodecTest, webp_needs_more_than_twelve_bytes_of_riff_header) {
    std::vector<uint8_t> header = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
    EXPECT_FALSE(ImageCodec::isWebP(header));
    // One byte more is enough even though the size field is 0. A true result therefore speaks for
    // the tags and the length, not for a picture that will decode.
    header.push_back(0);
    EXPECT_TRUE(ImageCodec::isWebP(header));
}

TEST(ImageCodecTest, png_encoding_round_trips) {
    PixelBuffer p(3, 3, 0xFF102030);
    // The colour channels are larger than the alpha of 0x7F, so this value comes back intact only
    // if colours are not rounded through premultiplication.
    p.setPixel(1, 1, 0x7FABCDEF);
    auto bytes = ImageCodec::encodePng(p);
    ASSERT_FALSE(bytes.empty());
    auto back = ImageCodec::decode(bytes);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.value->pixel(1, 1), 0x7FABCDEFu);
    EXPECT_EQ(back.value->pixel(0, 2), 0xFF102030u);
    std::string error;
    // A buffer without pixels gives empty bytes, and the reason goes through the optional pointer
    // that the call above leaves out.
    EXPECT_TRUE(ImageCodec::encodePng(PixelBuffer(), &error).empty());
    EXPECT_FALSE(error.empty());
}
