#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumi {

enum class TextAlign { Left, Center, Right, Justify };

// The style of the characters of a native text field, every member set.
struct CharFormat {
    std::string font = "_sans";
    double size = 12;           // pixels at scale 1
    uint32_t color = 0x000000;  // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::Left;  // of the paragraph the character begins
    double letterSpacing = 0;           // pixels after every character
    double leading = 0;                 // pixels between lines
    bool kerning = true;

    bool operator==(const CharFormat&) const = default;
};

// A change of style for the whole text or a range: only the members that are set change.
struct NativeTextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextAlign> align;
    std::optional<double> letterSpacing;
    std::optional<double> leading;
    std::optional<bool> kerning;

    CharFormat appliedTo(CharFormat f) const {
        if (font) f.font = *font;
        if (size) f.size = *size;
        if (color) f.color = *color & 0xFFFFFF;
        if (bold) f.bold = *bold;
        if (italic) f.italic = *italic;
        if (underline) f.underline = *underline;
        if (align) f.align = *align;
        if (letterSpacing) f.letterSpacing = *letterSpacing;
        if (leading) f.leading = *leading;
        if (kerning) f.kerning = *kerning;
        return f;
    }
    bool operator==(const NativeTextFormat&) const = default;
};

}  // namespace lumi
