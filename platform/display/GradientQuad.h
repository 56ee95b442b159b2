#pragma once

#include <cstdint>

#include "platform/display/Quad.h"

namespace lumi {

// A rectangle filled with a linear gradient between two colours.
class GradientQuad : public Quad {
public:
    enum class Direction { TopToBottom, LeftToRight };

    GradientQuad(double width, double height, uint32_t fromColor, uint32_t toColor,
                 Direction direction = Direction::TopToBottom, double fromAlpha = 1, double toAlpha = 1);

    void setGradient(uint32_t fromColor, uint32_t toColor, Direction direction, double fromAlpha = 1,
                     double toAlpha = 1);
};

}  // namespace lumi
