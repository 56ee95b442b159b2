/*
 * Checks the parser that turns simple HTML into characters plus one format for each of them, at
 * the same index. Tags change the format of the text they enclose, and malformed input still
 * yields its text. The helper looks at the characters alone.
 */
#include "platform/devicefont/HtmlText.h"

#include <gtest/gtest.h>

namespace lumi {
namespace {

std::u32string chars(std::string_view html, bool condense = false, bool multiline = true) {
    return HtmlText::parse(html, CharFormat{}, condense, multiline).chars;
}

TEST(HtmlTextTest, tags_set_styles_and_unknown_or_unclosed_tags_keep_their_text) {
    CharFormat base;
    base.color = 0x123456;
    auto p = HtmlText::parse("<font color='#FF0000' size=\"30\" face=Serif>A</font><b>B<i>C</i></b><u>D", base, false, true);
    ASSERT_EQ(p.chars, U"ABCD");
    EXPECT_EQ(p.formats[0].color, 0xFF0000u);
    EXPECT_EQ(p.formats[0].size, 30);
    EXPECT_EQ(p.formats[0].font, "Serif");
    EXPECT_EQ(p.formats[1].color, 0x123456u);
    EXPECT_TRUE(p.formats[1].bold);
    EXPECT_TRUE(p.formats[2].bold && p.formats[2].italic);
    EXPECT_TRUE(p.formats[3].underline) << "an unclosed tag ends with the text";
    // A stray < and an unknown entity stay literal, an unmatched end tag vanishes, and a second
    // paragraph begins with a line break while the last adds none.
    struct Row {
        const char* html;
        std::u32string text;
    } rows[] = {
        {"<blink>hello</blink> world", U"hello world"},
        {"a</b>b", U"ab"},
        {"1 < 2", U"1 < 2"},
        {"&lt;b&gt; &amp; &#65;&#x42; &bogus;", U"<b> & AB &bogus;"},
        {"one<br>two<br/>three", U"one\ntwo\nthree"},
        {"<p align='center'>x</p><p>y</p>", U"x\ny"},
        {"<font color='red'>kept</font>", U"kept"},
    };
    for (const auto& r : rows) EXPECT_EQ(chars(r.html), r.text) << r.html;
}

TEST(HtmlTextTest, paragraphs_align_condensing_collapses_white_space_and_single_lines_break_nothing) {
    auto p = HtmlText::parse("<p align=\"right\">r</p>", CharFormat{}, false, true);
    EXPECT_EQ(p.formats[0].align, TextAlign::Right);
    EXPECT_EQ(chars("a \n\t  b", true), U"a b");
    // With multiline off, br adds no character at all.
    EXPECT_EQ(chars("a<br>b", false, false), U"ab");
}

}  // namespace
}  // namespace lumi
