#pragma once

#include <cstdint>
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
};

}  // namespace lumi
