/*
 * Computes glows and shadows from a picture's alpha. apply() blurs a copy of the alpha, inverts it
 * for an inner glow, shifts it by the offset and then mixes the tinted result with each original
 * pixel according to the mode. margins() tells callers how much room an outer glow needs before
 * apply() runs, as the pixels are never resized here.
 */
#include "platform/graphics/GlowEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/BoxBlur.h"

namespace lumi {

FilterMargins GlowEffect::margins() const {
    if (inner || !problem().empty()) return {};
    const double rx = BoxBlur::radiusOf(blurX) * quality, ry = BoxBlur::radiusOf(blurY) * quality;
    // The small allowance keeps floating-point residue, such as a cosine that is not quite 0, from
    // adding a pixel. A side the shadow moves well away from stops at 0.
    auto side = [](double v) { return std::max(0, static_cast<int>(std::ceil(v - 1e-9))); };
    // Radius 3 with an offset of 2.83 needs ceil(0.17) = 1 on the left and ceil(5.83) = 6 on the
    // right.
    return {side(rx - offsetX), side(ry - offsetY), side(rx + offsetX), side(ry + offsetY)};
}

std::string GlowEffect::problem() const {
    if (std::string p = BitmapFilter::checkBlurFor(blurX, blurY, quality); !p.empty()) return p;
    if (!std::isfinite(strength) || strength < 0 || strength > BitmapFilter::MAX_STRENGTH) return "a strength from 0 to 255";
    if (!std::isfinite(alpha) || alpha < 0 || alpha > 1) return "an alpha from 0 to 1";
    if (!std::isfinite(offsetX) || !std::isfinite(offsetY) || std::hypot(offsetX, offsetY) > BitmapFilter::MAX_DISTANCE) {
        return "a distance within 4096";
    }
    return {};
}

void GlowEffect::apply(PixelBuffer& pixels) const {
    if (pixels.empty() || !problem().empty()) return;
    const int w = pixels.width(), h = pixels.height();
    const std::size_t n = static_cast<std::size_t>(w) * h;
    auto& bytes = pixels.bytes();
    std::vector<float> a(n), glow(n);
    for (std::size_t i = 0; i < n; ++i) a[i] = bytes[i * 4 + 3] / 255.0f;
    // a stays unblurred, because the mixing below needs the picture's own alpha beside the glow.
    glow = a;
    BoxBlur::blurChannel(glow, w, h, BoxBlur::radiusOf(blurX), BoxBlur::radiusOf(blurY), quality);
    // An inner glow shines in from where the picture is not: beyond the pixels too.
    const float outside = inner ? 1.0f : 0.0f;
    // The blur counts what lies beyond the border as 0, which inverts to 1 and agrees with
    // outside.
    if (inner)
        for (float& g : glow) g = 1 - g;
    if (offsetX != 0 || offsetY != 0) {
        std::vector<float> moved(n);
        auto at = [&](int x, int y) {
            return x < 0 || y < 0 || x >= w || y >= h ? outside : glow[static_cast<std::size_t>(y) * w + x];
        };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Looks backwards from the target, so a positive offset moves the glow right and
                // down. At x 10 with offset 2.83 the source is 7.17: 0.83 of pixel 7 and 0.17 of
                // pixel 8.
                const double sx = x - offsetX, sy = y - offsetY;
                const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
                const float tx = float(sx - x0), ty = float(sy - y0);
                moved[static_cast<std::size_t>(y) * w + x] = (at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) +
                                                             (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty;
            }
        }
        glow.swap(moved);
    }
    const float cr = ((color >> 16) & 0xFF) / 255.0f, cg = ((color >> 8) & 0xFF) / 255.0f, cb = (color & 0xFF) / 255.0f;
    const float k = float(strength), ca = float(alpha);
    for (std::size_t i = 0; i < n; ++i) {
        uint8_t* p = &bytes[i * 4];
        const float sa = a[i];
        // Capped before the alpha is applied, so strength cannot exceed the chosen opacity: 0.6 at
        // strength 2 and alpha 0.5 gives 0.5, not 0.6.
        float g = std::clamp(glow[i] * k, 0.0f, 1.0f) * ca;
        float outA, r, gg, b;  // straight
        // The bytes are in BGRA order, so red is at index 2.
        const float sr = p[2] / 255.0f, sg = p[1] / 255.0f, sb = p[0] / 255.0f;
        if (inner) {
            // Confines the glow to the picture, in proportion to its coverage.
            g *= sa;
            if (knockout || hideObject) {
                outA = g, r = cr, gg = cg, b = cb;
            } else {
                // Inside the picture only: the picture keeps its alpha.
                const float t = sa > 0 ? g / sa : 0;
                outA = sa, r = sr + (cr - sr) * t, gg = sg + (cg - sg) * t, b = sb + (cb - sb) * t;
            }
        } else if (knockout) {
            // Weighted by what the picture leaves uncovered, so nothing remains under its opaque
            // parts.
            outA = g * (1 - sa), r = cr, gg = cg, b = cb;
        } else if (hideObject) {
            outA = g, r = cr, gg = cg, b = cb;
        } else {
            // The picture over its glow.
            outA = sa + g * (1 - sa);
            if (outA > 0) {
                r = (sr * sa + cr * g * (1 - sa)) / outA;
                gg = (sg * sa + cg * g * (1 - sa)) / outA;
                b = (sb * sa + cb * g * (1 - sa)) / outA;
            } else {
                r = gg = b = 0;
            }
        }
        auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v * 255 + 0.5f, 0.0f, 255.0f)); };
        p[0] = byte(b), p[1] = byte(gg), p[2] = byte(r), p[3] = byte(outA);
    }
}

}  // namespace lumi
