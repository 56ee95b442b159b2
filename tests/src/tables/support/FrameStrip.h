#pragma once

#include <vector>

#include "platform/texture/PixelBuffer.h"

namespace lumi::testing {

// Frames of one size side by side, in the order taken, for one golden picture of a motion.
inline PixelBuffer frameStrip(const std::vector<PixelBuffer>& frames, int width, int height) {
    PixelBuffer out(width * static_cast<int>(frames.size()), height, 0xFF000000);
    for (std::size_t i = 0; i < frames.size(); ++i)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) out.setPixel(static_cast<int>(i) * width + x, y, frames[i].pixel(x, y));
    return out;
}

}  // namespace lumi::testing
