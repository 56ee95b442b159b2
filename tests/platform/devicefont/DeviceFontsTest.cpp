/*
 * Checks how a font name becomes a font file and what is drawn when it does not, along with the
 * UTF-8 conversion. Names go through aliases, installed files and registered faces; a name or file
 * that fails falls back to the default font and is reported through a callback, once. Widths are
 * compared between faces instead of with fixed numbers, so the tests do not depend on exact glyph
 * sizes. Fixture tests are skipped where the default font is not installed.
 */
#include "platform/devicefont/DeviceFonts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/devicefont/Utf8.h"
#include "support/TempFolder.h"

namespace lumi {
namespace {

// The fonts the setup script installs.
class DeviceFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts.fileFor("DejaVuSans", false)) GTEST_SKIP() << "the default font is not installed";
        fonts.setReporter([this](std::string_view m, bool error) { (error ? errors : warnings).emplace_back(m); });
    }
    DeviceFonts fonts;
    std::vector<std::string> warnings, errors;
};

TEST_F(DeviceFontsTest, names_resolve_through_aliases_files_and_registered_faces) {
    EXPECT_TRUE(fonts.isKnown("_sans"));
    EXPECT_TRUE(fonts.isKnown("DejaVuSans"));
    EXPECT_FALSE(fonts.isKnown("SourceSansPro"));
    fonts.alias("SourceSansPro", "DejaVuSans");
    EXPECT_TRUE(fonts.isKnown("SourceSansPro"));
    auto bold = fonts.fileFor("DejaVuSans", true);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->filename(), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(fonts.fileFor("DejaVuSans", false, true)->filename(), "DejaVuSans-Oblique.ttf");
    fonts.registerFace("Reels", false, false, *fonts.fileFor("DejaVuSansMono", false));
    // In a monospaced font i and M are equally wide, in a proportional one they are not, so equal
    // widths show that Reels did not fall back to the default.
    DeviceFonts::Face mono{"Reels", 20};
    DeviceFonts::Face sans{"_sans", 20};
    EXPECT_EQ(fonts.measure(mono, "iiii"), fonts.measure(mono, "MMMM")) << "a registered face draws its file";
    EXPECT_LT(fonts.measure(sans, "iiii"), fonts.measure(sans, "MMMM"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DeviceFontsTest, an_unknown_name_draws_in_the_default_font_and_is_reported_once) {
    DeviceFonts::Face unknown{"NoSuchFamily", 20};
    DeviceFonts::Face sans{"_sans", 20};
    EXPECT_EQ(fonts.measure(unknown, "Lumivane"), fonts.measure(sans, "Lumivane"));
    // Rendering looks up the same unknown name again, and still only one warning may come.
    EXPECT_TRUE(fonts.render(unknown, "Lumivane").has_value());
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("NoSuchFamily"), std::string::npos);
}

TEST_F(DeviceFontsTest, a_font_file_that_does_not_load_is_an_error_and_the_default_stands_in) {
    lumi::testing::TempFolder folder;
    const auto broken = folder / "Broken.ttf";
    std::ofstream(broken) << "not a font";
    fonts.registerFace("Broken", false, false, broken);
    DeviceFonts::Face face{"Broken", 20};
    DeviceFonts::Face sans{"_sans", 20};
    EXPECT_EQ(fonts.measure(face, "abc"), fonts.measure(sans, "abc"));
    // A second use of the broken face, which must not add another error.
    fonts.measure(face, "abc");
    EXPECT_EQ(errors.size(), 1u) << "reported once";
}

TEST_F(DeviceFontsTest, a_run_renders_as_white_coverage_as_tall_as_the_face) {
    DeviceFonts::Face face{"_sans", 30};
    auto run = fonts.render(face, "H");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->height(), fonts.metrics(face).height);
    bool covered = false;
    // One fully opaque white pixel is enough; pixels at the edges may be only partly covered.
    for (int y = 0; y < run->height(); ++y)
        for (int x = 0; x < run->width(); ++x)
            if (run->pixel(x, y) == 0xFFFFFFFF) covered = true;
    EXPECT_TRUE(covered);
    EXPECT_FALSE(fonts.render(face, "").has_value());
    DeviceFonts::Face bold = face;
    bold.bold = true;
    EXPECT_GT(fonts.measure(bold, "Loading"), fonts.measure(face, "Loading"));
}

TEST(DeviceFontsNamesTest, condensed_faces_are_told_by_their_names_and_missing_folders_find_nothing) {
    EXPECT_TRUE(DeviceFonts::isCondensed("DejaVuSansCondensed"));
    EXPECT_TRUE(DeviceFonts::isCondensed("ArialNarrow"));
    EXPECT_FALSE(DeviceFonts::isCondensed("SourceSansPro"));
    // Only this folder is searched, so even the default font is missing: measuring gives 0 and
    // rendering gives nothing.
    DeviceFonts none({"/nonexistent/fonts"});
    none.setReporter([](std::string_view, bool) {});
    EXPECT_EQ(none.fileFor("_sans", true), std::nullopt);
    EXPECT_EQ(none.measure({"_sans", 20}, "x"), 0);
    EXPECT_FALSE(none.render({"_sans", 20}, "x").has_value());
}

TEST(Utf8Test, invalid_sequences_become_replacement_characters) {
    // Each rejected byte becomes its own U+FFFD: the truncated E2 82 gives two, the surrogate ED
    // A0 80 gives three. In the third row the literal is split before b because b would be read as
    // another hex digit.
    struct Row {
        std::string in;
        std::u32string out;
    } rows[] = {
        {"abc", U"abc"},
        {"\xC3\xA9", U"\u00E9"},
        {"a\xFF" "b", U"a\uFFFDb"},
        {"\xE2\x82", U"\uFFFD\uFFFD"},          // truncated
        {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xF0\x9F\x8E\xB0", U"\U0001F3B0"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(utf8::decodeLossy(r.in), r.out) << r.in;
    }
    EXPECT_EQ(utf8::encode(U"\u00E9\U0001F3B0"), "\xC3\xA9\xF0\x9F\x8E\xB0");
}

}  // namespace
}  // namespace lumi
