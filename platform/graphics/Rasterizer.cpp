/*
 * Fills triangles into a pixel buffer on the CPU. drawBatches resolves a batch's texture and clip
 * and passes its triangles to drawTriangles, which tests pixel centres against the three edges,
 * interpolates vertex colour and texture coordinates, and hands the result to blend. Colours
 * travel premultiplied from sampling to blending, while the buffers hold straight alpha in the
 * byte order blue, green, red, alpha; texel and blend convert at the two ends.
 */
#include "platform/graphics/Rasterizer.h"

#include <algorithm>
#include <cmath>

#include "platform/texture/TextureRoot.h"

namespace lumi {
namespace {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied, 0 to 1
};

// Coordinates outside the texture are clamped, so the border texels repeat. The texture must not
// be empty, as the clamp would then have an upper bound of -1; drawTriangles checks that
// beforehand.
Color texel(const PixelBuffer& t, int x, int y) {
    x = std::clamp(x, 0, t.width() - 1);
    y = std::clamp(y, 0, t.height() - 1);
    const uint8_t* p = t.bytes().data() + (static_cast<std::size_t>(y) * t.width() + x) * 4;
    const float a = p[3] / 255.0f;
    return {p[2] / 255.0f * a, p[1] / 255.0f * a, p[0] / 255.0f * a, a};
}

Color sample(const PixelBuffer& t, float u, float v, bool smoothing) {
    const float x = u * float(t.width()), y = v * float(t.height());
    if (!smoothing) return texel(t, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    // Texel centres lie at half coordinates, hence the shift. For u = 0.5 on a width of 4, x is 2
    // and fx 1.5, so texels 1 and 2 are mixed half and half. Mixing premultiplied values keeps the
    // colour of transparent texels from bleeding in.
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - float(x0), ty = fy - float(y0);
    const Color c00 = texel(t, x0, y0), c10 = texel(t, x0 + 1, y0), c01 = texel(t, x0, y0 + 1), c11 = texel(t, x0 + 1, y0 + 1);
    auto mix = [&](float a, float b, float c, float d) { return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty; };
    return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
            mix(c00.a, c10.a, c01.a, c11.a)};
}

// Adding 0.5 makes the cast round to nearest: 0.5 gives 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

// The source s is premultiplied, the destination d straight. Where the sum is premultiplied, it is
// divided by the resulting alpha before it is stored.
void blend(uint8_t* d, const Color& s, BlendMode mode) {
    const float da = d[3] / 255.0f;
    const float dr = d[2] / 255.0f, dg = d[1] / 255.0f, db = d[0] / 255.0f;
    float outA, r, g, b;  // straight
    switch (mode) {
        // Replaces the destination, alpha included; a fully transparent source writes zeros, which
        // also avoids dividing by zero.
        case BlendMode::None:
            outA = s.a;
            r = s.a > 0 ? s.r / s.a : 0, g = s.a > 0 ? s.g / s.a : 0, b = s.a > 0 ? s.b / s.a : 0;
            break;
        case BlendMode::Add:
            outA = std::min(1.0f, da + s.a);
            if (outA <= 0) return;
            r = (dr * da + s.r) / outA, g = (dg * da + s.g) / outA, b = (db * da + s.b) / outA;
            break;
        // Keeps the destination's alpha and scales its colour by s + 1 - s.a. Black at half alpha
        // gives the factor 0.5, and a fully transparent source gives 1, so nothing changes.
        case BlendMode::Multiply:
            outA = da;
            r = s.r * dr + dr * (1 - s.a), g = s.g * dg + dg * (1 - s.a), b = s.b * db + db * (1 - s.a);
            break;
        case BlendMode::Auto:
        case BlendMode::Normal:
        default:
            // Leaves the pixel alone, and guarantees that outA is above zero for the divisions
            // below.
            if (s.a <= 0) return;
            outA = s.a + da * (1 - s.a);
            r = (s.r + dr * da * (1 - s.a)) / outA, g = (s.g + dg * da * (1 - s.a)) / outA,
            b = (s.b + db * da * (1 - s.a)) / outA;
            break;
    }
    d[0] = toByte(b);
    d[1] = toByte(g);
    d[2] = toByte(r);
    d[3] = toByte(outA);
}

// Twice the signed area of the triangle a, b, p: the sign tells on which side of the line from a
// to b the point lies, and zero means on the line.
double edge(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Pixels whose centre lies exactly on an edge belong to the triangle on its top or left,
// so neighbouring triangles never both draw them.
bool topLeft(double ax, double ay, double bx, double by) { return (ay == by && bx < ax) || by < ay; }

}  // namespace

void Rasterizer::drawTriangles(PixelBuffer& target, std::span<const Vertex> vertices, std::span<const int> indices,
                               const PixelBuffer* texture, bool smoothing, BlendMode mode, const Rectangle* clip) {
    if (target.empty() || (texture && texture->empty())) return;
    Rectangle area{0, 0, double(target.width()), double(target.height())};
    if (clip) area = area.intersection(*clip);
    if (area.isEmpty()) return;
    uint8_t* pixels = target.bytes().data();
    // Indices left over after the last full triple are ignored, and a triple with an index out of
    // range is skipped without stopping the others.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto n = static_cast<int>(vertices.size());
        if (indices[i] < 0 || indices[i] >= n || indices[i + 1] < 0 || indices[i + 1] >= n || indices[i + 2] < 0 ||
            indices[i + 2] >= n) {
            continue;
        }
        const Vertex* v[3] = {&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
        double total = edge(v[0]->x, v[0]->y, v[1]->x, v[1]->y, v[2]->x, v[2]->y);
        // A triangle without area covers no pixels, and total is the divisor of the weights below.
        // Vertices that are not finite are dropped here as well.
        if (total == 0 || !std::isfinite(total)) continue;
        // Swapping two vertices reverses the winding, so that inside means positive for all three
        // edges. Only pointers are swapped, so colours and texture coordinates stay with their
        // vertices.
        if (total < 0) {
            std::swap(v[1], v[2]);
            total = -total;
        }
        const double minX = std::min({double(v[0]->x), double(v[1]->x), double(v[2]->x)});
        const double maxX = std::max({double(v[0]->x), double(v[1]->x), double(v[2]->x)});
        const double minY = std::min({double(v[0]->y), double(v[1]->y), double(v[2]->y)});
        const double maxY = std::max({double(v[0]->y), double(v[1]->y), double(v[2]->y)});
        // The bounds are limited to the area before the cast to int, so a huge triangle costs no
        // more than the visible part. They are rounded outwards, which is why centres are tested
        // again in the loops.
        const int x0 = std::max(static_cast<int>(std::floor(std::max(minX, area.left()))), 0);
        const int x1 = std::min(static_cast<int>(std::ceil(std::min(maxX, area.right()))), target.width());
        const int y0 = std::max(static_cast<int>(std::floor(std::max(minY, area.top()))), 0);
        const int y1 = std::min(static_cast<int>(std::ceil(std::min(maxY, area.bottom()))), target.height());
        for (int y = y0; y < y1; ++y) {
            const double py = y + 0.5;
            if (py < area.top() || py >= area.bottom()) continue;
            for (int x = x0; x < x1; ++x) {
                const double px = x + 0.5;
                // The left side counts as inside and the right side not, so two clips that touch
                // never both draw a pixel. With a left side of 2.6 the centre 2.5 is out and 3.5
                // is the first in.
                if (px < area.left() || px >= area.right()) continue;
                double w[3];
                bool inside = true;
                for (int e = 0; e < 3 && inside; ++e) {
                    const Vertex& a = *v[(e + 1) % 3];
                    const Vertex& b = *v[(e + 2) % 3];
                    // Measured against the edge opposite vertex e, so w[e] / total is the weight
                    // of that vertex: 1 at the vertex itself, 0 on the opposite edge. The loop
                    // stops at the first failure, so w is complete only for inside pixels.
                    w[e] = edge(a.x, a.y, b.x, b.y, px, py);
                    inside = w[e] > 0 || (w[e] == 0 && topLeft(a.x, a.y, b.x, b.y));
                }
                if (!inside) continue;
                const float l0 = float(w[0] / total), l1 = float(w[1] / total), l2 = 1 - l0 - l1;
                auto at = [&](float a, float b, float c) { return a * l0 + b * l1 + c * l2; };
                const float vr = at(v[0]->r, v[1]->r, v[2]->r) / 255.0f, vg = at(v[0]->g, v[1]->g, v[2]->g) / 255.0f,
                            vb = at(v[0]->b, v[1]->b, v[2]->b) / 255.0f, va = at(v[0]->a, v[1]->a, v[2]->a) / 255.0f;
                Color s;
                if (texture) {
                    const Color t = sample(*texture, at(v[0]->u, v[1]->u, v[2]->u), at(v[0]->v, v[1]->v, v[2]->v), smoothing);
                    // The texel is already premultiplied but the vertex colour is straight, so the
                    // colour channels take both vr, vg or vb and va.
                    s = {t.r * vr * va, t.g * vg * va, t.b * vb * va, t.a * va};
                } else {
                    s = {vr * va, vg * va, vb * va, va};
                }
                blend(pixels + (static_cast<std::size_t>(y) * target.width() + x) * 4, s, mode);
            }
        }
    }
}

void Rasterizer::drawBatches(PixelBuffer& target, std::span<const DrawBatch> batches, const Rectangle* clip) {
    for (const DrawBatch& b : batches) {
        const PixelBuffer* texture = nullptr;
        if (b.texture) {
            // A texture that holds no pixels skips the batch; passing null instead would fill its
            // triangles with plain colour.
            if (!b.texture->hasData()) continue;
            texture = &b.texture->pixels();
        }
        Rectangle area;
        // c may end up pointing at area, which is why area is declared outside the block that
        // fills it.
        const Rectangle* c = clip;
        if (b.clipped) {
            area = clip ? clip->intersection(b.clip) : b.clip;
            if (area.isEmpty()) continue;
            c = &area;
        }
        drawTriangles(target, b.vertices, b.indices, texture, b.smoothing, b.blendMode, c);
    }
}

}  // namespace lumi
