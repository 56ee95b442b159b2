#pragma once

#include <vector>

#include "platform/texture/PixelBuffer.h"

namespace lumi {

// The blur the filters share: passes of a box blur, each averaging a pixel with `radius`
// neighbours on either side along an axis (a box of 2 x radius + 1), what lies outside
// counting as transparent. A filter's blur value b makes a radius of floor(b / 2) (below 2
// there is no blur), so each pass reaches floor(b / 2) pixels further.
class BoxBlur {
public:
    static int radiusOf(double blur) { return blur >= 2 ? static_cast<int>(blur / 2) : 0; }

    // One channel of floats, width x height, row by row.
    static void blurChannel(std::vector<float>& values, int width, int height, int radiusX, int radiusY, int passes);
    // Every channel, premultiplied while blurring.
    static void blurPixels(PixelBuffer& pixels, int radiusX, int radiusY, int passes);
};

}  // namespace lumi
