/*
 * Checks conversion between UTF-8 and UTF-16, including lengths in code units and what malformed
 * input turns into.
 */
#include "platform/value/Utf16.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(Utf16, counts_and_converts_code_units) {
    struct Row { std::string utf8; std::size_t units; };
    // Two- and three-byte characters take one unit, and the four-byte one takes a surrogate pair,
    // hence 2.
    const Row rows[] = {
        {"", 0}, {"abc", 3}, {"\xC3\xA9", 1}, {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x8E\xB0", 2},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(utf16Length(row.utf8), row.units) << row.utf8;
        EXPECT_EQ(toUtf8(toUtf16(row.utf8)), row.utf8);
    }
    EXPECT_EQ(toUtf16("\xF0\x9F\x8E\xB0"), u"\U0001F3B0");
}

TEST(Utf16, malformed_bytes_become_replacement_characters) {
    // The literal is split because the hex escape would otherwise take in the b as another digit.
    EXPECT_EQ(toUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(toUtf16("\xC3"), u"\uFFFD");           // truncated sequence
    EXPECT_EQ(toUtf16("\xC0\x80"), u"\uFFFD");  // overlong encoding: one replacement
    EXPECT_EQ(toUtf8(u"\xD800x"), "\xEF\xBF\xBDx");   // lone surrogate
}
