#pragma once

namespace lumi {

class DisplayObject;
class Painter;

// A filter of the display list: it draws an object in place of the object's own drawing,
// changed (blurred, glowing, shadowed). The display list only holds it; the bitmap facility
// (platform/graphics) implements it, as the object has to be drawn into pixels first.
class DisplayFilter {
public:
    virtual ~DisplayFilter() = default;
    // Draws `object` filtered into the painter, whose state already holds the object's
    // transform, alpha and blend mode. Painter::drawContent(object, false) draws the object
    // itself, without the filter.
    virtual void drawFiltered(const DisplayObject& object, Painter& painter) const = 0;
};

}  // namespace lumi
