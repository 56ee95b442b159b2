/*
 * Makes a gradient by giving a quad's four corners one of two colours and alphas, which leaves the
 * blend between them to the drawing of the quad.
 */
#include "platform/display/GradientQuad.h"

namespace lumi {

GradientQuad::GradientQuad(double width, double height, uint32_t fromColor, uint32_t toColor, Direction direction,
                           double fromAlpha, double toAlpha)
    : Quad(width, height) {
    setGradient(fromColor, toColor, direction, fromAlpha, toAlpha);
}

void GradientQuad::setGradient(uint32_t fromColor, uint32_t toColor, Direction direction, double fromAlpha,
                               double toAlpha) {
    // Corners: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    bool vertical = direction == Direction::TopToBottom;
    for (int corner = 0; corner < 4; ++corner) {
        // Corners 2 and 3 are the far ones going down, corners 1 and 3 going right.
        bool far = vertical ? corner >= 2 : corner % 2 == 1;
        setVertexColor(corner, far ? toColor : fromColor);
        setVertexAlpha(corner, far ? toAlpha : fromAlpha);
    }
}

}  // namespace lumi
