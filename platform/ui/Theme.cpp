/*
 * Installs the kit's default look through shared settings: the fallback font, the factories for
 * text renderers and modal overlays, and the global style providers. The constructor sets them and
 * the destructor resets them, so one theme should live at a time. The phone test is static and
 * needs no theme.
 */
#include "platform/ui/Theme.h"

#include <cmath>

#include "platform/devicefont/DeviceFonts.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopUpManager.h"
#include "platform/ui/TextFieldTextRenderer.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToggleButton.h"

namespace lumi::ui {
namespace {

// A font styles set without a font of its own takes the theme's.
void defaultFont(const std::shared_ptr<FontStylesSet>& styles) {
    // A set that names its own font is left whole, even when its size is unset.
    if (!styles || !styles->format().font.empty()) return;
    TextStyle style = styles->format();
    style.font = Theme::DEFAULT_FONT;
    // NaN marks a size nobody set; a size given without a font is kept.
    if (std::isnan(style.size)) style.size = Theme::DEFAULT_FONT_SIZE;
    styles->setFormat(style);
}

}  // namespace

Theme::Theme(std::shared_ptr<DeviceFonts> fonts) : fonts_(fonts ? std::move(fonts) : DeviceFonts::shared()) {
    fonts_->alias(DEFAULT_FONT, DEFAULT_FONT_FAMILY);
    fonts_->setDefaultFont(DEFAULT_FONT);
    // The lambda holds its own share of the fonts instead of the theme, so it does not depend on
    // this object's lifetime.
    TextRenderer::defaultFactory() = [fonts = fonts_] {
        auto renderer = std::make_shared<TextFieldTextRenderer>();
        renderer->setFonts(fonts);
        return renderer;
    };
    PopUpManager::overlayFactory() = [] {
        auto overlay = std::make_shared<Quad>(1, 1, MODAL_OVERLAY_COLOR);
        overlay->setAlpha(MODAL_OVERLAY_ALPHA);
        return overlay;
    };
    Label::globalStyles().setGlobalProvider(std::make_shared<FunctionStyleProvider>([](Control& c) {
        if (auto* label = dynamic_cast<Label*>(&c)) defaultFont(label->fontStyles());
    }));
    Button::globalStyles().setGlobalProvider(std::make_shared<FunctionStyleProvider>([](Control& c) {
        if (auto* button = dynamic_cast<Button*>(&c)) defaultFont(button->fontStyles());
    }));
    TextInput::globalStyles().setGlobalProvider(std::make_shared<FunctionStyleProvider>([](Control& c) {
        if (auto* input = dynamic_cast<TextInput*>(&c)) defaultFont(input->fontStyles());
    }));
}

Theme::~Theme() {
    // Clearing the factory also drops the share of the fonts it captured.
    TextRenderer::defaultFactory() = nullptr;
    PopUpManager::overlayFactory() = nullptr;
    Label::globalStyles().setGlobalProvider(nullptr);
    Button::globalStyles().setGlobalProvider(nullptr);
    TextInput::globalStyles().setGlobalProvider(nullptr);
    fonts_->setDefaultFont(DeviceFonts::SANS);
}

std::optional<double> Theme::diagonalInches(const ScreenResolution& screen) {
    if (screen.dpi <= 0 || screen.width <= 0 || screen.height <= 0) return std::nullopt;
    // 1080 x 1920 pixels have a diagonal of about 2203; at 480 dpi that is about 4.6 inches.
    return std::hypot(static_cast<double>(screen.width), static_cast<double>(screen.height)) / screen.dpi;
}

bool Theme::isPhone(const ScreenResolution& screen, ScreenClass setting) {
    if (setting == ScreenClass::Phone) return true;
    if (setting == ScreenClass::Tablet) return false;
    const auto inches = diagonalInches(screen);
    // An unknown size does not count as a phone, and neither does a diagonal of exactly 7 inches.
    return inches && *inches < PHONE_MAXIMUM_INCHES;
}

std::optional<Theme::ScreenClass> Theme::parseScreenClass(std::string_view text) {
    if (text == "auto") return ScreenClass::Auto;
    if (text == "phone") return ScreenClass::Phone;
    if (text == "tablet") return ScreenClass::Tablet;
    return std::nullopt;
}

}  // namespace lumi::ui
