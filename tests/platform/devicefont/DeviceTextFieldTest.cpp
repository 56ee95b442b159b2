/*
 * Checks a text object that sets its string into pixels and shows them as a single child. Size is
 * read from the field and compared with the child, while colour is checked on pixels rasterized
 * directly by the font object. An empty string is valid and shows nothing; an unknown font, a zero
 * size or invalid UTF-8 also shows nothing but leaves an error message.
 */
#include "platform/devicefont/DeviceTextField.h"

#include <gtest/gtest.h>

#include "platform/devicefont/DeviceFonts.h"
#include "platform/display/Image.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"

namespace lumi {
namespace {

// The fonts the setup script installs.
class DeviceTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The context is put in its created state before a test builds a field on it.
        graphics->created("test");
        if (!fonts->fileFor(DeviceTextFormat::DEFAULT_FONT, false)) GTEST_SKIP() << "the default font is not installed";
    }
    DeviceTextFormat bold30() {
        DeviceTextFormat f;
        f.size = 30;
        f.bold = true;
        f.color = 0xFFFFFF;
        return f;
    }

    std::shared_ptr<GraphicsContext> graphics = std::make_shared<GraphicsContext>();
    std::shared_ptr<DeviceFonts> fonts = std::make_shared<DeviceFonts>();
};

TEST_F(DeviceTextFieldTest, a_text_is_sized_to_its_set_pixels_and_grows_with_its_text) {
    DeviceTextField field(graphics, fonts, "Loading", bold30());
    EXPECT_TRUE(field.error().empty()) << field.error();
    EXPECT_GT(field.textWidth(), 60);
    EXPECT_GE(field.textHeight(), 30);
    const double before = field.textWidth();
    field.setText("Loading...");
    EXPECT_GT(field.textWidth(), before);
    // Replacing the text must not pile up children: there is still just one, and it is as wide as
    // the new text.
    ASSERT_EQ(field.numChildren(), 1);
    EXPECT_DOUBLE_EQ(field.getChildAt(0)->width(), field.textWidth());
}

TEST_F(DeviceTextFieldTest, the_set_pixels_are_in_the_format_colour) {
    DeviceFonts own;
    DeviceTextFormat red = bold30();
    red.color = 0xFF0000;
    auto pixels = own.rasterize("H", red);
    ASSERT_TRUE(pixels.ok()) << pixels.error;
    bool opaqueRed = false;
    for (int y = 0; y < pixels.value->height(); ++y) {
        for (int x = 0; x < pixels.value->width(); ++x) {
            // Pixels are alpha first, so this is opaque red; the format colour 0xFF0000 carries no
            // alpha.
            if (pixels.value->pixel(x, y) == 0xFFFF0000) opaqueRed = true;
        }
    }
    EXPECT_TRUE(opaqueRed);
}

TEST_F(DeviceTextFieldTest, the_bold_face_is_wider_than_the_regular_one) {
    DeviceTextFormat regular = bold30();
    regular.bold = false;
    DeviceTextField thin(graphics, fonts, "Loading", regular);
    DeviceTextField bold(graphics, fonts, "Loading", bold30());
    EXPECT_GT(bold.textWidth(), thin.textWidth());
}

TEST_F(DeviceTextFieldTest, an_empty_text_shows_nothing_without_error) {
    DeviceTextField field(graphics, fonts, "", bold30());
    EXPECT_TRUE(field.error().empty());
    EXPECT_EQ(field.numChildren(), 0);
    EXPECT_EQ(field.textWidth(), 0);
}

TEST_F(DeviceTextFieldTest, bad_fonts_sizes_and_text_are_reported_and_show_nothing) {
    DeviceTextFormat missing = bold30();
    // Here an unknown font is an error with nothing shown, not a fall back to the default font.
    missing.font = "NoSuchFamily";
    DeviceTextFormat tiny = bold30();
    tiny.size = 0;
    // The third text holds the byte FF, which cannot occur in UTF-8; its format is valid, so only
    // the text can cause the error.
    struct Case {
        std::string text;
        DeviceTextFormat format;
    } cases[] = {{"x", missing}, {"x", tiny}, {std::string("bad \xff utf8"), bold30()}};
    for (const auto& c : cases) {
        DeviceTextField field(graphics, fonts, c.text, c.format);
        EXPECT_FALSE(field.error().empty()) << c.text;
        EXPECT_EQ(field.numChildren(), 0);
    }
}

TEST_F(DeviceTextFieldTest, a_missing_font_folder_finds_no_file) {
    DeviceFonts none({"/nonexistent/fonts"});
    EXPECT_EQ(none.fileFor(DeviceTextFormat::DEFAULT_FONT, true), std::nullopt);
    EXPECT_FALSE(none.rasterize("x", bold30()).ok());
}

}  // namespace
}  // namespace lumi
