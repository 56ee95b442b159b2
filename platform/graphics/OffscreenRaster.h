#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/Painter.h"
#include "platform/texture/PixelBuffer.h"

namespace lumi {

class AlphaMaskDrawer;
class TextureRoot;

// Pixels of something drawn offscreen, and where their top-left corner lies in the output
// space of the painter they were made for.
struct OffscreenPixels {
    PixelBuffer pixels;  // empty until rasterised
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // A digest of the geometry drawn, relative to (x, y): the same content drawn again at a
    // whole-pixel offset gives the same digest, so a cache can tell when to draw anew.
    uint64_t digest = 0;

    bool empty() const { return width <= 0 || height <= 0; }
};

// Draws into pixels what a callback paints, at a transform to output space, over the
// output bounds of what it paints grown by a margin on every side. Used for the filters and
// masks that the GPU path cannot do: the result goes back into a painter as one textured
// quad.
class OffscreenRaster {
public:
    using Paint = std::function<void(Painter&)>;
    // The largest side of an offscreen picture; beyond it the picture is cut.
    static constexpr int MAX_SIDE = 4096;

    // The geometry's digest and bounds only: nothing is rasterised, `pixels` stays empty.
    static OffscreenPixels measure(const Paint& paint, const Matrix& toOutput, int margin, AlphaMaskDrawer* masks);
    // Rasterises into `out.pixels`, of the place and size that measure found.
    static void rasterize(const Paint& paint, const Matrix& toOutput, AlphaMaskDrawer* masks, OffscreenPixels& out);
    // One quad at the pixels' place in output space, showing `root` (which holds them).
    static void drawInto(Painter& painter, const OffscreenPixels& at, const std::shared_ptr<TextureRoot>& root);
};

}  // namespace lumi
