#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/event/EventDispatcher.h"
#include "platform/ui/Align.h"

namespace lumi::ui {

// One text style of the kit: font name (empty: the renderer's default), size (NaN: the font's
// own or the default), colour, weight and slant, underline, alignment, letter spacing, leading
// and kerning.
struct TextStyle {
    std::string font;
    double size = std::numeric_limits<double>::quiet_NaN();
    uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    HorizontalAlign align = HorizontalAlign::Left;
    double letterSpacing = 0;
    double leading = 0;
    bool kerning = true;

    bool operator==(const TextStyle& o) const {
        return font == o.font && (size == o.size || (std::isnan(size) && std::isnan(o.size))) && color == o.color &&
               bold == o.bold && italic == o.italic && underline == o.underline && align == o.align &&
               letterSpacing == o.letterSpacing && leading == o.leading && kerning == o.kerning;
    }
};

// The text styles of a control by state: the style of a state, else the disabled style when
// disabled, else the selected style when selected, else the default style. A change
// dispatches "change", and the renderers using the set draw again.
class FontStylesSet : public EventDispatcher {
public:
    const TextStyle& format() const { return format_; }
    void setFormat(TextStyle style);
    const std::optional<TextStyle>& disabledFormat() const { return disabled_; }
    void setDisabledFormat(std::optional<TextStyle> style);
    const std::optional<TextStyle>& selectedFormat() const { return selected_; }
    void setSelectedFormat(std::optional<TextStyle> style);
    void setFormatForState(std::string_view state, std::optional<TextStyle> style);
    std::optional<TextStyle> formatForState(std::string_view state) const;

    // The style that applies.
    TextStyle resolve(std::string_view state, bool enabled, bool selected) const;

private:
    void changed() { dispatchEventWith(Event::CHANGE); }

    TextStyle format_;
    std::optional<TextStyle> disabled_;
    std::optional<TextStyle> selected_;
    std::map<std::string, TextStyle, std::less<>> states_;
};

}  // namespace lumi::ui
