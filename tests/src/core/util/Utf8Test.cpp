/*
 * Checks strict decoding, encoding and lenient decoding of UTF-8 against byte strings written as
 * hex escapes.
 */
#include "core/util/Utf8.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(Utf8Test, well_formed_text_decodes_and_encodes_back) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB0";
    const auto points = utf8::decode(text);
    ASSERT_TRUE(points);
    EXPECT_EQ(*points, (std::u32string{U'a', 0xE9, 0x20AC, 0x1F3B0}));
    std::string back;
    for (char32_t c : *points) utf8::append(back, c);
    EXPECT_EQ(back, text);
}

TEST(Utf8Test, malformed_bytes_are_refused_or_replaced) {
    // In order: a byte UTF-8 never uses, a lead byte cut short, an overlong "/", the surrogate
    // U+D800, a code point above U+10FFFF, and a continuation byte without a lead.
    const char* bad[] = {"\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\x80"};
    for (const char* b : bad) {
        EXPECT_FALSE(utf8::isValid(b)) << b;
        EXPECT_NE(utf8::decodeLenient(b).find(U'\uFFFD'), std::u32string::npos) << b;
    }
    EXPECT_EQ(utf8::decodeLenient("a\xC3z"), (std::u32string{U'a', 0xFFFD, U'z'}));
    EXPECT_TRUE(utf8::isValid(""));
}
