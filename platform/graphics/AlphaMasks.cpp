/*
 * Renders object and mask into separate buffers of the same size and position, combines them byte
 * by byte and hands the result to the painter as a texture. The object must have a mask, since the
 * pointer is dereferenced unchecked.
 */
#include "platform/graphics/AlphaMasks.h"

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"
#include "platform/graphics/OffscreenRaster.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {

void AlphaMasks::drawAlphaMasked(const DisplayObject& object, Painter& painter) {
    const std::shared_ptr<DisplayObject> held = object.mask();
    const DisplayObject& mask = *held;
    const Matrix toOutput = painter.matrix();
    const Matrix maskToOutput = painter.maskToOutput(mask);
    auto paintObject = [&](Painter& p) { object.render(p); };
    OffscreenPixels content = OffscreenRaster::measure(paintObject, toOutput, 0, this);
    if (content.empty()) return;
    OffscreenRaster::rasterize(paintObject, toOutput, this, content);
    // The mask over the same pixels.
    OffscreenPixels m = content;
    // The copy is wanted for its placement only; the object's pixels must not end up under the
    // mask.
    m.pixels = PixelBuffer();
    OffscreenRaster::rasterize([&](Painter& p) { p.drawContent(mask); }, maskToOutput, this, m);
    auto& c = content.pixels.bytes();
    const auto& a = m.pixels.bytes();
    // Alpha is the fourth byte of each pixel; the colour bytes stay as they are. Adding 127 rounds
    // to nearest: 200 * 128 gives 25727 / 255 = 100.
    for (std::size_t i = 3; i < c.size(); i += 4) c[i] = static_cast<uint8_t>((c[i] * a[i] + 127) / 255);
    auto root = std::make_shared<TextureRoot>(content.width, content.height);
    root->upload(std::move(content.pixels));
    OffscreenRaster::drawInto(painter, content, root);
}

}  // namespace lumi
