#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/tween/Ease.h"

namespace lumi {

// A path for a tween to follow: points made of named property values (usually "x" and "y").
// The path starts at its first point; a property that a point leaves out keeps the value of
// the point before it (the first point falls back to the target's value at the start).
struct BezierSettings {
    enum class Type {
        Thru,       // a smooth curve through every point; curviness 0 gives straight lines
        Quadratic,  // anchor, control, anchor, control, ..., anchor
    };
    using Point = std::vector<std::pair<std::string, double>>;

    std::vector<Point> points;
    Type type = Type::Thru;
    double curviness = 1;
    // Turn the target's "rotation" (radians) along the direction of travel of "x" and "y".
    bool autoRotate = false;
    double autoRotateOffset = 0;  // radians added to that direction
    // Used when the tween itself names no curve.
    std::optional<Ease> ease;
};

}  // namespace lumi
