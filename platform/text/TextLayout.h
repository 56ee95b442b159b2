#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "platform/text/TextFormat.h"

namespace lumi {

class BitmapFont;
struct BitmapGlyph;

// One character placed by a layout: where the top left of its picture goes, in points of the
// text field, and how much it is scaled.
struct PlacedGlyph {
    const BitmapGlyph* glyph;
    char32_t character;
    double x;
    double y;
    double scale;
};

struct ArrangedText {
    std::vector<PlacedGlyph> glyphs;  // only characters with a picture
    Rectangle bounds;                 // the laid-out text, in points of the field
    int lines = 0;
    double size = 0;                  // the size used (smaller than asked when auto-scaled)
    std::u32string missing;           // characters the font lacks, once each, in order met
};

// Lays text out with a bitmap font's metrics: pen advances, kerning, letter spacing, line
// breaks (explicit and, with word wrap, at the last space that fits), alignment in a box and,
// with auto-scale, the largest whole size (down to 1) at which the text fits the box.
class TextLayout {
public:
    struct Box {
        double width = 0;
        double height = 0;
        bool wordWrap = false;
        bool autoScale = false;
    };

    static ArrangedText arrange(const BitmapFont& font, std::u32string_view text, const TextFormat& format,
                                const Box& box);
    static std::u32string decodeUtf8(std::string_view utf8);
};

}  // namespace lumi
