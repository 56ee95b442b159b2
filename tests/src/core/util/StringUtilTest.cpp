/*
 * Pins down the text helpers on ordinary, empty and absent input, and on text beyond ASCII. Absent
 * text does not give one common result: trim and substitute turn it into "", trimArrayElements
 * passes it through, and hashCode gives 0.
 */
#include "core/util/StringUtil.h"

#include <gtest/gtest.h>

#include "platform/value/Array.h"
#include "platform/value/Object.h"

using namespace lumi;

// For "abc" the sum is 97 * 961 + 98 * 31 + 99 = 96354.
TEST(StringUtilTest, hash_is_the_31_multiplier_over_utf16_units_and_wraps) {
    EXPECT_EQ(StringUtil::hashCode("abc"), 96354);
    EXPECT_EQ(StringUtil::hashCode(""), 0);
    EXPECT_EQ(StringUtil::hashCode(std::nullopt), 0);
    // A character outside the BMP counts as its two surrogate units.
    EXPECT_EQ(StringUtil::hashCode("\xF0\x9F\x8E\xB0"), 31 * 0xD83C + 0xDFB0);
    // Long texts wrap at 32 bits instead of overflowing.
    EXPECT_EQ(StringUtil::hashCode("polygenelubricants"), INT32_MIN);
}

// The vertical tab is not among the five, so it also shields the space behind it from being
// trimmed. isWhitespace takes exactly one character, hence false for two spaces and for none.
TEST(StringUtilTest, trim_removes_only_the_five_whitespace_characters) {
    EXPECT_EQ(StringUtil::trim(" \t\r\n\fa b\f\n\r\t "), "a b");
    EXPECT_EQ(StringUtil::trim("\v x"), "\v x");
    EXPECT_EQ(StringUtil::trim(std::nullopt), "");
    EXPECT_TRUE(StringUtil::isWhitespace("\f"));
    EXPECT_FALSE(StringUtil::isWhitespace("  "));
    EXPECT_FALSE(StringUtil::isWhitespace(""));
}

// An empty delimiter gives no pieces to trim, so even the outer spaces stay.
TEST(StringUtilTest, trim_array_elements_trims_each_piece_and_keeps_the_delimiter) {
    EXPECT_EQ(StringUtil::trimArrayElements(" a , b ,c ", ","), "a,b,c");
    EXPECT_EQ(StringUtil::trimArrayElements(" a :: b ", "::"), "a::b");
    EXPECT_EQ(StringUtil::trimArrayElements("", ","), "");
    EXPECT_EQ(StringUtil::trimArrayElements(std::nullopt, ","), std::nullopt);
    EXPECT_EQ(StringUtil::trimArrayElements(" a, b ", ""), "a, b");
}

// The twenty-digit index is too large for a 64-bit integer and must be left in place, not wrapped
// round to a valid one.
TEST(StringUtilTest, substitute_replaces_every_indexed_placeholder) {
    EXPECT_EQ(StringUtil::substitute("{0}-{1}", {"a", "b"}), "a-b");
    EXPECT_EQ(StringUtil::substitute("{1}{0}{1}", {"x", 2}), "2x2");
    EXPECT_EQ(StringUtil::substitute("{0} of {1}", {1.5, true}), "1.5 of true");
    // Placeholders without an argument and malformed ones stay as they are.
    EXPECT_EQ(StringUtil::substitute("{0} {2} {} {x} {99999999999999999999}", {"a"}),
              "a {2} {} {x} {99999999999999999999}");
    EXPECT_EQ(StringUtil::substitute(std::nullopt, {"a"}), "");
}

TEST(StringUtilTest, substitute_spreads_a_single_list_argument) {
    const Value list(Array::make({Value("a"), Value("b")}));
    EXPECT_EQ(StringUtil::substitute("{0}-{1}", {list}), "a-b");
    // A list among other arguments is one argument.
    EXPECT_EQ(StringUtil::substitute("{0}|{1}", {list, "c"}), "[\"a\",\"b\"]|c");
}

// Zero gives an empty text, but a negative count gives one copy.
TEST(StringUtilTest, repeat_joins_copies) {
    EXPECT_EQ(StringUtil::repeat("ab", 3), "ababab");
    EXPECT_EQ(StringUtil::repeat("ab", 0), "");
    EXPECT_EQ(StringUtil::repeat("ab", -1), "ab");
}

TEST(StringUtilTest, restrict_keeps_what_the_pattern_allows) {
    struct Row {
        const char* text;
        std::optional<std::string_view> pattern;
        const char* expected;
    };
    // Characters are allowed until a "^" switches to forbidding, so "a-z^q" means a to z without
    // q. A pattern that starts with "^" allows everything except what follows. No pattern leaves
    // the text alone, whereas an empty pattern allows nothing.
    const Row rows[] = {
        {"abcQ", "a-z", "abc"},
        {"abcQ", "^a-z", "Q"},
        {"aqz", "a-z^q", "az"},
        {"abcQ", std::nullopt, "abcQ"},
        {"abcQ", "", ""},
        {"a-b^c", "\\-\\^", "-^"},  // escaped, "-" and "^" are plain characters
        {"12ab34", "0-9", "1234"},
        {"abc", "ac", "ac"},
        {"x\xC3\xA9y\xE2\x82\xAC", "^x", "\xC3\xA9y\xE2\x82\xAC"},  // whole characters, not bytes
        {"\xC3\xA9\xC3\xA0z", "\xC3\xA0-\xC3\xA9", "\xC3\xA9\xC3\xA0"},
        {"a\xFF", "^", "a\xEF\xBF\xBD"},  // a stray byte counts as U+FFFD
    };
    for (const Row& r : rows) {
        EXPECT_EQ(StringUtil::restrict(r.text, r.pattern), r.expected) << r.text << " / " << r.pattern.value_or("(none)");
    }
}
