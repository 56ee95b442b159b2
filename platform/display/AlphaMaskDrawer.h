#pragma once

namespace lumi {

class DisplayObject;
class Painter;

// Draws an object masked by the alpha of its mask rather than by the mask's rectangles. A
// painter that has one uses it for an object with a bitmap cache whose mask has a bitmap
// cache or a filter; drawing into bitmaps (platform/graphics) supplies it. Everything else
// masks by rectangles.
class AlphaMaskDrawer {
public:
    virtual ~AlphaMaskDrawer() = default;
    virtual void drawAlphaMasked(const DisplayObject& object, Painter& painter) = 0;
};

}  // namespace lumi
