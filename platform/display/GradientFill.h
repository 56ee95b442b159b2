#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geom/Matrix.h"

namespace lumi {

class PixelBuffer;

// A gradient fill of a vector shape: colour stops along a line (linear) or outward from a
// centre (radial), placed by a gradient box, the ends padded with the end colours.
//
// The box maps the gradient's square, from (-1, -1) to (1, 1), into the shape's space. A
// linear gradient runs from its left edge (ratio 0) to its right edge (ratio 255); a radial
// one from its centre (0) to the unit circle (255). Stops are given by colour (0xRRGGBB),
// alpha (0 to 1) and ratio (0 to 255, not decreasing); between stops colours and alphas
// change linearly.
struct GradientFill {
    enum class Type { Linear, Radial };

    Type type = Type::Linear;
    std::vector<uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;
    Matrix box;

    // A box of width x height at (tx, ty), the gradient turned by `rotation` radians about
    // the box's centre: at 0 a linear gradient runs left to right, at pi/2 top to bottom.
    static Matrix createGradientBox(double width, double height, double rotation = 0, double tx = 0, double ty = 0);

    // Empty when the fill can be drawn: as many colours, alphas and ratios, at least one
    // stop, ratios from 0 to 255 not decreasing, alphas from 0 to 1, a box with an inverse.
    std::string problem() const;
    // 0xAARRGGBB (straight alpha) at a point of the shape's space.
    uint32_t colorAt(double x, double y) const;
    // 0xAARRGGBB at a ratio from 0 to 255 (padded beyond).
    uint32_t colorAtRatio(double ratio) const;

    bool operator==(const GradientFill&) const = default;
};

}  // namespace lumi
