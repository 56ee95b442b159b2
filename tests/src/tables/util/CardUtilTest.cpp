/*
 * Checks how card codes are validated and turned into display text: with suit signs, in colour
 * markup, as lists and with brackets round held cards. Most cases are table rows run through one
 * loop, and a failing row streams its code and lets the remaining rows run. The signs are
 * multi-byte characters, so a card that shows two characters can be four bytes long, and code
 * under test can't rely on the string's length alone.
 */
#include "tables/util/CardUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumi {
namespace {

// Both places are case-sensitive, as "tH" and "xX" fail, and the digits 1 and 0 count as ranks. X
// is good only in the whole code "Xx", so "Xs" fails. A code already carrying a sign is refused
// too, although the display forms accept it.
TEST(CardUtilTest, a_valid_code_is_two_characters_of_a_rank_and_a_suit_or_the_face_down_code) {
    const struct {
        const char* code;
        bool valid;
    } rows[] = {
        {"Xx", true}, {"Th", true}, {"1s", true}, {"0d", true}, {"2c", true}, {"9h", true}, {"As", true},
        {"Kd", true}, {"Qc", true}, {"Jh", true},
        {"Zs", false}, {"Xs", false}, {"xX", false}, {"XX", false}, {"T", false}, {"Thh", false}, {"", false},
        {"Tx", false}, {"tH", false}, {"Bh", false}, {"T\u2665", false}, {"\u2665h", false},
    };
    for (const auto& row : rows) EXPECT_EQ(CardUtil::validateCard(row.code), row.valid) << row.code;
}

// This conversion is looser than validation: "Zs" is no valid card, yet its suit is still
// replaced. Text of another length, or already with a sign, comes back unchanged, so converting
// twice does no harm.
TEST(CardUtilTest, the_sign_form_replaces_a_suit_letter_and_leaves_other_texts) {
    const struct {
        const char* code;
        const char* shown;
    } rows[] = {
        {"Th", "T\u2665"}, {"As", "A\u2660"}, {"2c", "2\u2663"}, {"Kd", "K\u2666"}, {"Zs", "Z\u2660"},
        {"Xx", "Xx"}, {"T", "T"}, {"Thh", "Thh"}, {"", ""}, {"T\u2665", "T\u2665"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CardUtil::symbolCard(row.code), row.shown) << row.code;
        EXPECT_EQ(CardUtil::symbolCardUnicode(row.code), row.shown) << row.code;
    }
    // Two characters, four bytes.
    EXPECT_EQ(std::string("T\u2665").size(), 4u);
}

// The two forms use separate palettes: a spade is #A9A9A9 when the whole text is wrapped but
// #000000 on a button, while a heart is #ff0000 in both. Suits are recognised as a letter or as a
// sign.
TEST(CardUtilTest, the_coloured_forms_wrap_the_text_or_the_suit_in_the_suit_colour) {
    const struct {
        const char* code;
        const char* colored;
        const char* button;
    } rows[] = {
        {"As", "<font color=\"#A9A9A9\">As</font>", "A<font color=\"#000000\">s</font>"},
        {"2c", "<font color=\"#00ff00\">2c</font>", "2<font color=\"#000000\">c</font>"},
        {"Kd", "<font color=\"#00ffff\">Kd</font>", "K<font color=\"#ff0000\">d</font>"},
        {"Th", "<font color=\"#ff0000\">Th</font>", "T<font color=\"#ff0000\">h</font>"},
        {"T\u2665", "<font color=\"#ff0000\">T\u2665</font>", "T<font color=\"#ff0000\">\u2665</font>"},
        {"A\u2660", "<font color=\"#A9A9A9\">A\u2660</font>", "A<font color=\"#000000\">\u2660</font>"},
        {"Xx", "Xx", "Xx"},
        {"T", "T", "T"},
        {"Thh", "Thh", "Thh"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CardUtil::colorCard(row.code), row.colored) << row.code;
        EXPECT_EQ(CardUtil::colorButtonCard(row.code), row.button) << row.code;
    }
    EXPECT_EQ(CardUtil::coolCard("Th"), "<font color=\"#ff0000\">T\u2665</font>");
    EXPECT_EQ(CardUtil::coolButtonCard("2c"), "2<font color=\"#000000\">\u2663</font>");
}

TEST(CardUtilTest, the_list_forms_map_each_card_in_order_and_held_cards_are_bracketed) {
    const std::vector<std::string> cards = {"Th", "2c", "Xx"};
    EXPECT_EQ(CardUtil::symbolCards(cards), (std::vector<std::string>{"T\u2665", "2\u2663", "Xx"}));
    EXPECT_EQ(CardUtil::colorCards({"Th", "As"}),
              (std::vector<std::string>{"<font color=\"#ff0000\">Th</font>", "<font color=\"#A9A9A9\">As</font>"}));
    EXPECT_EQ(CardUtil::coolCards({"Kd"}), (std::vector<std::string>{"<font color=\"#00ffff\">K\u2666</font>"}));
    // "Th" is matched by the final list and gets brackets, "2c" meets "5d" and stays plain. Both
    // come out in sign form.
    EXPECT_EQ(CardUtil::videoPokerHeldCards({"Th", "2c"}, {"Th", "5d"}), (std::vector<std::string>{"[T\u2665]", "2\u2663"}));
    // A final list shorter than the dealt one holds nothing past its end.
    EXPECT_EQ(CardUtil::videoPokerHeldCards({"Th", "2c"}, {"Th"}), (std::vector<std::string>{"[T\u2665]", "2\u2663"}));
    // The result follows the dealt list's length, so no dealt cards give no entries even when the
    // final list has one.
    EXPECT_TRUE(CardUtil::videoPokerHeldCards({}, {"Th"}).empty());
}

}  // namespace
}  // namespace lumi
