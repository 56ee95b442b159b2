/*
 * Runs one table of byte strings through WebPDecoder::isWebPData and ImageCodec::isWebP, so that a
 * change to one detection rule without the other fails.
 */
#include "resources/resources/resourceTypes/WebPDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image/ImageCodec.h"

namespace lumi {
namespace {

std::vector<uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(WebPDecoder, webp_is_a_riff_container_of_more_than_12_bytes_with_webp_at_byte_8) {
    struct Row {
        std::string data;
        bool webp;
    };
    // The explicit lengths keep the NUL bytes of the size field, where conversion from a plain
    // literal would stop.
    const Row rows[] = {
        {std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), true},
        {std::string("RIFF\x10\0\0\0WEBP", 12), false},
        {std::string("RIFF\x10\0\0\0WAVEfmt ", 16), false},
        {std::string("riff\x10\0\0\0WEBPVP8 ", 16), false},
        {"", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(WebPDecoder::isWebPData(bytes(row.data)), row.webp) << row.data.size();
        EXPECT_EQ(ImageCodec::isWebP(bytes(row.data)), row.webp) << "the image codec's rule is the same";
    }
}

}  // namespace
}  // namespace lumi
