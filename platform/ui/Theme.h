#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/device/DeviceInfo.h"

namespace lumi {
class DeviceFonts;
}

namespace lumi::ui {

// The look the kit's own controls get when a layout gives them none, made once by the root
// view on reaching the stage:
// - the default font "SourceSansPro", drawn in Open Sans (the free sans-serif face of Debian's
//   fonts-open-sans, which the setup script installs), also the fallback of unknown names;
// - the text-field renderer as the default text renderer of labels, buttons and prompts;
// - behind modal pop-ups of the kit's pop-up manager, an overlay of 0x29241E at alpha 0.8;
// - labels, buttons and text inputs that set no font of their own take the default font.
// A control opts out with setUsesThemeStyles(false). Destroying the theme takes its settings
// back.
//
// The phone test: whether a screen is a phone's, by its physical size: a diagonal below 7
// inches (from its pixels and dots per inch) is a phone's; a setting may force the answer.
class Theme {
public:
    static constexpr const char* DEFAULT_FONT = "SourceSansPro";
    static constexpr const char* DEFAULT_FONT_FAMILY = "OpenSans";
    static constexpr uint32_t MODAL_OVERLAY_COLOR = 0x29241E;
    static constexpr double MODAL_OVERLAY_ALPHA = 0.8;
    static constexpr double DEFAULT_FONT_SIZE = 20;
    static constexpr double PHONE_MAXIMUM_INCHES = 7;

    enum class ScreenClass { Auto, Phone, Tablet };

    explicit Theme(std::shared_ptr<DeviceFonts> fonts);
    ~Theme();
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    const std::shared_ptr<DeviceFonts>& fonts() const { return fonts_; }

    // The physical diagonal in inches; none without a positive DPI.
    static std::optional<double> diagonalInches(const ScreenResolution& screen);
    static bool isPhone(const ScreenResolution& screen, ScreenClass setting = ScreenClass::Auto);
    // "auto", "phone" or "tablet"; none for any other text.
    static std::optional<ScreenClass> parseScreenClass(std::string_view text);

private:
    std::shared_ptr<DeviceFonts> fonts_;
};

}  // namespace lumi::ui
