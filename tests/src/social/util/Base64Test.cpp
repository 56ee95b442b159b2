#include "social/util/Base64.h"

#include <gtest/gtest.h>

namespace lumi::testing {
namespace {

std::string decoded(std::string_view text) {
    const std::vector<uint8_t> bytes = Base64::decode(text);
    return std::string(bytes.begin(), bytes.end());
}

TEST(Base64Test, decoding_keeps_the_bytes_completed_before_the_first_character_outside_the_alphabet) {
    struct Case {
        const char* text;
        const char* bytes;
    };
    const Case cases[] = {
        {"TWFu", "Man"},
        {"TWFuTWFu", "ManMan"},
        {"", ""},
        // Padding, or the end in its place: "=" third ends after the first byte, fourth after
        // the second.
        {"TWE=", "Ma"},
        {"TWE", "Ma"},
        {"TQ==", "M"},
        {"TQ", "M"},
        {"TQ=A", "M"},
        {"T", ""},
        {"TWFuTQ", "ManM"},
        // A stray character in the first or second place yields nothing of its group, in the
        // third its first byte, in the fourth its first two.
        {"-WFu", ""},
        {"T_Fu", ""},
        {"TW-u", "M"},
        {"TWF_", "Ma"},
        {"TWF\xC3\xA9", "Ma"},
        {"TW u", "M"},
        // Decoding does not resume after a stop.
        {"TWFu-TWFu", "Man"},
        {"TWE=TWFu", "Ma"},
        {"+/+/", "\xfb\xff\xbf"},
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(c.text), c.bytes) << '"' << c.text << '"';
}

TEST(Base64Test, encoding_pads_to_a_multiple_of_four_and_decodes_back) {
    EXPECT_EQ(Base64::encodeStr(""), "");
    EXPECT_EQ(Base64::encodeStr("M"), "TQ==");
    EXPECT_EQ(Base64::encodeStr("Ma"), "TWE=");
    EXPECT_EQ(Base64::encodeStr("Man"), "TWFu");
    EXPECT_EQ(Base64::encodeStr("\xC3\xA9"), "w6k=") << "the UTF-8 bytes of the text";
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    for (std::size_t n = 253; n <= 256; ++n) {
        const std::vector<uint8_t> bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        const std::string text = Base64::encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64::decode(text), bytes) << n << " bytes";
    }
}

}  // namespace
}  // namespace lumi::testing
