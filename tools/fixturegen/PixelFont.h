#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace lumi::fixtures {

// A hand-drawn 5 x 7 pixel font: capitals, digits and a little punctuation. Rows top to
// bottom, '#' for an inked pixel.
struct PixelGlyph {
    char character;
    std::array<std::string_view, 7> rows;
};

const std::vector<PixelGlyph>& pixelGlyphs();

}  // namespace lumi::fixtures
