#pragma once

#include <span>

#include "platform/display/BlendMode.h"
#include "platform/display/Painter.h"
#include "platform/geom/Rectangle.h"
#include "platform/texture/PixelBuffer.h"

namespace lumi {

// Draws triangles into pixels on the CPU, as a renderer draws the painter's batches on the
// GPU: coloured and textured triangles (colours multiply the texture), pixel centres
// sampled, textures read nearest or bilinear, and the blend modes of the display list over
// straight-alpha pixels.
class Rasterizer {
public:
    // Vertices in the target's pixel space; texture coordinates on `texture` (none: plain
    // colour). Only pixels inside `clip` are touched when it is given.
    static void drawTriangles(PixelBuffer& target, std::span<const Vertex> vertices, std::span<const int> indices,
                              const PixelBuffer* texture, bool smoothing, BlendMode blend, const Rectangle* clip);
    // Every batch, with its own clip and blend mode; textures without pixels are skipped.
    static void drawBatches(PixelBuffer& target, std::span<const DrawBatch> batches, const Rectangle* clip);
};

}  // namespace lumi
