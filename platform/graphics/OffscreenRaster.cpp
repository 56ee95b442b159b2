/*
 * Turns what a paint callback draws into CPU pixels and puts them back into a painter as a quad.
 * The steps run in order: measure paints once to find place, size and digest, rasterize paints
 * again into a buffer of that size, and drawInto places the texture holding the result. The
 * callback must paint the same thing in both passes, or the pixels will not match the measured
 * bounds and digest.
 */
#include "platform/graphics/OffscreenRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics/Rasterizer.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {
namespace {

// The running value is shifted into the sum, so the result depends on the order of the values as
// well as on the values themselves.
uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// Uses the raw bits, so the smallest change of a coordinate counts; 0.0 and -0.0 also differ.
uint64_t bitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

OffscreenPixels OffscreenRaster::measure(const Paint& paint, const Matrix& toOutput, int margin, AlphaMaskDrawer* masks) {
    Painter p;
    p.setAlphaMaskDrawer(masks);
    p.begin(toOutput);
    paint(p);
    // Inverted on purpose: with no vertices l stays above r, and the test below returns an empty
    // result.
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (const DrawBatch& batch : p.batches()) {
        for (const Vertex& v : batch.vertices) {
            l = std::min<double>(l, v.x), t = std::min<double>(t, v.y);
            r = std::max<double>(r, v.x), b = std::max<double>(b, v.y);
        }
    }
    OffscreenPixels out;
    if (!(l <= r) || !(t <= b) || !std::isfinite(l + t + r + b)) return out;
    margin = std::clamp(margin, 0, MAX_SIDE);
    // With l = 10.3, r = 20.6 and a margin of 2, x is 10 - 2 = 8 and the width 21 + 2 - 8 = 15. A
    // side over MAX_SIDE loses its right or bottom part, as the corner stays.
    out.x = static_cast<int>(std::floor(std::max(l, -1e7))) - margin;
    out.y = static_cast<int>(std::floor(std::max(t, -1e7))) - margin;
    const int w = std::min(static_cast<int>(std::ceil(std::min(r, 1e7))) + margin - out.x, MAX_SIDE);
    const int h = std::min(static_cast<int>(std::ceil(std::min(b, 1e7))) + margin - out.y, MAX_SIDE);
    if (w <= 0 || h <= 0) return out;
    uint64_t d = mix(uint64_t(w), uint64_t(h));
    for (const DrawBatch& batch : p.batches()) {
        d = mix(d, batch.texture ? batch.texture->id() : 0);
        d = mix(d, batch.texture ? batch.texture->version() : 0);
        d = mix(d, uint64_t(batch.blendMode) << 1 | uint64_t(batch.smoothing));
        if (batch.clipped) {
            for (double c : {batch.clip.x - out.x, batch.clip.y - out.y, batch.clip.width, batch.clip.height})
                d = mix(d, bitsOf(float(c)));
        }
        for (const Vertex& v : batch.vertices) {
            // Relative to the corner: 10.25 with the corner at 8 and 13.25 with it at 11 both give
            // 2.25.
            d = mix(d, bitsOf(v.x - float(out.x)));
            d = mix(d, bitsOf(v.y - float(out.y)));
            d = mix(d, uint64_t(v.r) | uint64_t(v.g) << 8 | uint64_t(v.b) << 16 | uint64_t(v.a) << 24);
            d = mix(d, bitsOf(v.u) << 32 | bitsOf(v.v));
        }
        for (int i : batch.indices) d = mix(d, uint64_t(uint32_t(i)));
    }
    out.width = w;
    out.height = h;
    out.digest = d;
    return out;
}

void OffscreenRaster::rasterize(const Paint& paint, const Matrix& toOutput, AlphaMaskDrawer* masks, OffscreenPixels& out) {
    if (out.empty()) return;
    out.pixels = PixelBuffer(out.width, out.height, 0);
    Painter p;
    p.setAlphaMaskDrawer(masks);
    // Shifts the measured corner to pixel (0, 0) of the buffer.
    p.begin(toOutput.translated(-out.x, -out.y));
    paint(p);
    Rasterizer::drawBatches(out.pixels, p.batches(), nullptr);
}

void OffscreenRaster::drawInto(Painter& painter, const OffscreenPixels& at, const std::shared_ptr<TextureRoot>& root) {
    if (!root || at.empty()) return;
    const float l = float(at.x), t = float(at.y), r = l + float(at.width), b = t + float(at.height);
    const Vertex quad[4] = {{l, t, 255, 255, 255, 255, 0, 0}, {r, t, 255, 255, 255, 255, 1, 0},
                            {l, b, 255, 255, 255, 255, 0, 1}, {r, b, 255, 255, 255, 255, 1, 1}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    // Pixel for pixel: no interpolation between neighbours.
    painter.drawOutputTriangles(quad, indices, root, BlendMode::Normal, false);
}

}  // namespace lumi
