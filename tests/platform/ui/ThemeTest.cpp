/*
 * Covers which font a label ends up drawn in, what a pop-up manager puts behind a modal pop-up,
 * and how a screen size is classed as phone or not. The first two run on a fixture whose theme is
 * built over a shared font object, so measurements taken from that object show what the theme set
 * up. The phone test needs no fonts and stands outside the fixture.
 */
#include "platform/ui/Theme.h"

#include <gtest/gtest.h>

#include "platform/app/FrameDriver.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/devicefont/NativeTextField.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopUpManager.h"
#include "platform/ui/TextFieldTextRenderer.h"

namespace lumi::ui {
namespace {

class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here returns before the theme is made, and gtest then leaves the test body out,
        // so no test runs with a null theme.
        if (!fonts->fileFor("OpenSans", false)) GTEST_SKIP() << "the theme's font package is not installed";
        // The reporter goes in before the theme is built, so messages raised during its
        // construction are collected too.
        fonts->setReporter([this](std::string_view m, bool) { reports.emplace_back(m); });
        theme = std::make_unique<Theme>(fonts);
    }
    std::shared_ptr<DeviceFonts> fonts = std::make_shared<DeviceFonts>();
    std::unique_ptr<Theme> theme;
    std::vector<std::string> reports;
};

TEST_F(ThemeTest, a_label_without_a_factory_renders_through_the_text_field_renderer_in_the_mapped_default_font) {
    auto label = std::make_shared<Label>();
    label->setText("Spin");
    label->validate();
    auto renderer = std::dynamic_pointer_cast<TextFieldTextRenderer>(label->textRenderer());
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->textField().defaultTextFormat().font, "SourceSansPro");
    EXPECT_EQ(label->fontStyles()->format().font, "SourceSansPro");
    // Equal widths with Open Sans show the name is mapped. The differing DejaVu Sans width rules
    // out a measurement that ignores the name.
    const double mapped = fonts->measure({"SourceSansPro", 20}, "Spin");
    EXPECT_EQ(mapped, fonts->measure({"OpenSans", 20}, "Spin")) << "drawn in Open Sans";
    EXPECT_NE(mapped, fonts->measure({"DejaVuSans", 20}, "Spin"));
    EXPECT_TRUE(reports.empty());
    fonts->measure({"NoSuchFont", 20}, "x");
    EXPECT_EQ(fonts->measure({"NoSuchFont", 20}, "Spin"), mapped) << "unknown names fall back to the theme's font";

    auto plain = std::make_shared<Label>();
    // Opting out comes before validate, the step after which the label's format is read.
    plain->setUsesThemeStyles(false);
    plain->validate();
    EXPECT_EQ(plain->fontStyles()->format().font, "") << "a control may opt out of the theme's styles";
}

TEST_F(ThemeTest, modal_pop_ups_get_the_themes_overlay_and_a_disposed_pop_up_takes_it_away) {
    FrameDriver driver;
    auto popUp = std::make_shared<Label>();
    auto manager = PopUpManager::forStage(driver.stage());
    manager->addPopUp(popUp);
    auto overlay = std::dynamic_pointer_cast<Quad>(manager->overlayOf(popUp.get()));
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->color(), 0x29241Eu);
    EXPECT_DOUBLE_EQ(overlay->alpha(), 0.8);
    EXPECT_DOUBLE_EQ(overlay->width(), driver.stage().stageWidth());
    auto plain = std::make_shared<Quad>(10, 10);
    // With false as the second argument the pop-up is not modal, yet it still counts as a pop-up.
    manager->addPopUp(plain, false);
    EXPECT_FALSE(manager->isModal(plain.get()));
    // Disposing is enough, with no removal call to the manager. The overlay goes with it and the
    // count drops from 2 to 1, the plain quad.
    popUp->dispose();
    EXPECT_FALSE(manager->isPopUp(popUp.get()));
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_EQ(manager->numPopUps(), 1u);
}

TEST(ThemePhoneTest, the_phone_test_reads_the_physical_size_unless_a_setting_forces_it) {
    using S = Theme::ScreenClass;
    // Under Auto the diagonal in pixels is divided by the DPI: 1280x800 gives about 1509 pixels,
    // and 1509 / 216 is 6.99 inches, a phone, while 9.4 inches is not.
    struct Row {
        int width, height, dpi;
        S setting;
        bool phone;
    } rows[] = {
        {1920, 1080, 440, S::Auto, true},    // 5.0 inches
        {2560, 1600, 320, S::Auto, false},   // 9.4 inches
        {1280, 720, 96, S::Auto, false},     // a desktop window
        {2048, 1536, 0, S::Auto, false},     // no DPI: not a phone by size
        {2048, 1536, 264, S::Phone, true},
        {1920, 1080, 440, S::Tablet, false},
        {1280, 800, 216, S::Auto, true},     // 6.99 inches
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Theme::isPhone({r.width, r.height, r.dpi}, r.setting), r.phone) << r.width << "x" << r.height << "@" << r.dpi;
    }
    EXPECT_EQ(Theme::parseScreenClass("phone"), S::Phone);
    // Matching is case-sensitive, and an unknown word gives no value instead of falling back to
    // Auto.
    EXPECT_EQ(Theme::parseScreenClass("Phone"), std::nullopt);
}

}  // namespace
}  // namespace lumi::ui
