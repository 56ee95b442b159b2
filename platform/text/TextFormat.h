#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumi {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// How a text field sets its text.
struct TextFormat {
    std::string font;         // the name the font was registered under
    double size = 0;          // in points; 0 or less: the size the font was drawn at
    uint32_t color = 0xFFFFFF;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    bool kerning = true;
    double letterSpacing = 0;  // points added after every character
    double leading = 0;        // points added between lines

    bool operator==(const TextFormat&) const = default;

    // The format of the arguments a layout may give a field's constructor; the rest default.
    static TextFormat of(const std::optional<std::string>& font, std::optional<double> size = std::nullopt,
                         std::optional<uint32_t> color = std::nullopt) {
        TextFormat format;
        if (font) format.font = *font;
        if (size) format.size = *size;
        if (color) format.color = *color;
        return format;
    }
};

}  // namespace lumi
