#pragma once

#include "platform/display/BlendMode.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace lumi {

class BitmapData;

// Something that draws itself into a bitmap by its own means rather than as display-list
// geometry: a text field of the device's fonts, for one.
class IBitmapDrawable {
public:
    virtual ~IBitmapDrawable() = default;
    // Draws into `target` placed by `matrix` (own space to the bitmap's pixels), with its
    // alpha multiplied, blended by `blend`, and only inside `clip` (pixels) when given.
    virtual void drawInto(BitmapData& target, const Matrix& matrix, double alphaMultiplier, BlendMode blend,
                          const Rectangle* clip) const = 0;
};

}  // namespace lumi
