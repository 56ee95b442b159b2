/*
 * Checks the table that swaps printable ASCII characters for look-alikes and the function that
 * applies it to a whole text and puts brackets around the result.
 */
#include "core/util/i18n/PseudoLocalization.h"

#include <gtest/gtest.h>

namespace lumi {
namespace {

TEST(PseudoLocalizationTest, every_printable_character_but_digits_and_slash_has_a_look_alike) {
    // All 95 printable characters in code order, from the space to the tilde.
    const std::string printable =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    const std::string expected =
        "[ \u00a1\u2033\u266f\u20ac\u2030\u214b\u00b4{}\u204e\u207a\u060c\u2010\u00b7/0123456789\u2236\u204f<\u2242>\u00bf"
        "\u055e\u00c5B\u00c7\u00d0\u00c9F\u011c\u0124\u00ce\u0134\u0136\u013bM\u00d1\u00d6\u00deQ\u0154\u0160\u0162\u00db"
        "\u1e7c\u0174\u1e8a\u00dd\u017d\u2045\u2216\u2046\u02c4\u203f\u2035\u00e5b\u00e7\u00f0\u00e9f\u011d\u0125\u00ee"
        "\u0135\u0137\u013cm\u00f1\u00f6\u00fe\u01eb\u0155\u0161\u0163\u00fbv\u0175\u1e8b\u00fd\u017e(\u00a6)\u02de]";
    EXPECT_EQ(PseudoLocalization::apply(printable), expected);

    int entries = 0;
    // 95 characters less the ten digits and the slash make 84. Some entries, such as the one for
    // B, hold the character itself, so the loop counts entries and not changed characters.
    for (char c = ' '; c <= '~'; ++c) entries += PseudoLocalization::lookAlike(c) != nullptr;
    EXPECT_EQ(entries, 84);
}

TEST(PseudoLocalizationTest, other_characters_stay_and_the_text_is_bracketed) {
    EXPECT_EQ(PseudoLocalization::apply(""), "[]");
    EXPECT_EQ(PseudoLocalization::apply("\u00e9\n\t"), "[\u00e9\n\t]") << "only ASCII is replaced";
    EXPECT_EQ(PseudoLocalization::apply("Go 2!"), "[\u011c\u00f6 2\u00a1]");
}

}  // namespace
}  // namespace lumi
