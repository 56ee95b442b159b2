#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/BitmapFilter.h"

namespace lumi {

// The work shared by the glow and the drop shadow: the picture's alpha, blurred, scaled by
// the strength and the colour's alpha, moved by an offset, in a colour, under the picture (or,
// inner, inside it, over the picture).
struct GlowEffect {
    uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1;
    double blurX = 0, blurY = 0;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    double offsetX = 0, offsetY = 0;
    bool hideObject = false;

    FilterMargins margins() const;
    std::string problem() const;
    void apply(PixelBuffer& pixels) const;
};

}  // namespace lumi
