/*
 * Holds an image as a byte array and offers bounds-checked pixel access, filling and scaled
 * compositing. Fills go through setPixel, while drawScaled writes the bytes itself. It maps each
 * target pixel back into the source, averages bilinear samples there and blends the result over
 * what is present. The averaging works on premultiplied colour, and the alpha is divided out again
 * on storing because the buffer holds straight alpha.
 */
#include "platform/texture/PixelBuffer.h"

#include <algorithm>
#include <cmath>

namespace lumi {

// bytes_ is sized from width_ and height_, so those must stay declared before it. Negative sides
// become 0 and give an empty buffer.
PixelBuffer::PixelBuffer(int width, int height, uint32_t argb)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    fill(argb);
}

uint32_t PixelBuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // In a buffer 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

void PixelBuffer::setPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = argb & 0xFF;
    p[1] = (argb >> 8) & 0xFF;
    p[2] = (argb >> 16) & 0xFF;
    p[3] = (argb >> 24) & 0xFF;
}

void PixelBuffer::fill(uint32_t argb) { fillRect(0, 0, width_, height_, argb); }

void PixelBuffer::fillRect(int x, int y, int w, int h, uint32_t argb) {
    // Clips to the buffer: x = -2 with w = 5 fills columns 0 to 2. A negative size leaves the
    // loops nothing to do.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) setPixel(xx, yy, argb);
}

namespace {

// A premultiplied sample of the source at a point of its own pixel space (centres at +0.5),
// by bilinear interpolation, edges clamped.
struct Premultiplied {
    float b = 0, g = 0, r = 0, a = 0;
};

Premultiplied sample(const PixelBuffer& src, double x, double y) {
    // After the shift by 0.5, whole numbers fall on pixel centres. x = 2.25 gives fx = 1.75, so
    // pixel 1 weighs 0.25 and pixel 2 weighs 0.75.
    const double fx = x - 0.5, fy = y - 0.5;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = float(fx - x0), ty = float(fy - y0);
    Premultiplied out;
    const uint8_t* bytes = src.bytes().data();
    for (int j = 0; j < 2; ++j) {
        const int yy = std::clamp(y0 + j, 0, src.height() - 1);
        const float wy = j ? ty : 1 - ty;
        for (int i = 0; i < 2; ++i) {
            const int xx = std::clamp(x0 + i, 0, src.width() - 1);
            const float w = wy * (i ? tx : 1 - tx);
            const uint8_t* p = bytes + (static_cast<std::size_t>(yy) * src.width() + xx) * 4;
            // Weighting colour by alpha keeps the unseen colour of transparent pixels from
            // bleeding into their neighbours.
            const float a = p[3] / 255.0f;
            out.b += w * p[0] * a;
            out.g += w * p[1] * a;
            out.r += w * p[2] * a;
            out.a += w * a;
        }
    }
    return out;
}

}  // namespace

void PixelBuffer::drawScaled(const PixelBuffer& source, double scaleX, double scaleY, double offsetX, double offsetY) {
    // The negated comparisons also catch NaN, for which scaleX > 0 is false.
    if (source.empty() || empty() || !(scaleX > 0) || !(scaleY > 0) || !std::isfinite(scaleX * scaleY) ||
        !std::isfinite(offsetX + offsetY)) {
        return;
    }
    const double right = offsetX + source.width() * scaleX, bottom = offsetY + source.height() * scaleY;
    const int x0 = std::max(0, static_cast<int>(std::floor(offsetX))), y0 = std::max(0, static_cast<int>(std::floor(offsetY)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(right))), y1 = std::min(height_, static_cast<int>(std::ceil(bottom)));
    // Taps per target pixel and axis: enough to cover the source pixels it spans.
    const int nx = std::clamp(static_cast<int>(std::ceil(1 / scaleX)), 1, 64);
    // A scale of 0.25 takes 4 taps on an axis and any enlargement takes 1; the cap of 64 bounds
    // the work at tiny scales.
    const int ny = std::clamp(static_cast<int>(std::ceil(1 / scaleY)), 1, 64);
    const float taps = float(nx * ny);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Premultiplied sum;
            for (int j = 0; j < ny; ++j) {
                // Inverse of the drawing transform. At scale 0.5 without offset, target row 3 has
                // taps at 3.25 and 3.75, which land at 6.5 and 7.5, the centres of source rows 6
                // and 7.
                const double sy = (y + (j + 0.5) / ny - offsetY) / scaleY;
                for (int i = 0; i < nx; ++i) {
                    const double sx = (x + (i + 0.5) / nx - offsetX) / scaleX;
                    // Taps outside the source count as transparent.
                    if (sx < 0 || sy < 0 || sx >= source.width() || sy >= source.height()) continue;
                    const Premultiplied p = sample(source, sx, sy);
                    sum.b += p.b, sum.g += p.g, sum.r += p.r, sum.a += p.a;
                }
            }
            // Skipped taps still count in the divisor, so a pixel half covered by an opaque source
            // gets alpha 0.5 and the edge is soft.
            const float sa = sum.a / taps;
            if (sa <= 0) continue;
            uint8_t* d = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            const float da = d[3] / 255.0f;
            const float outA = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c) {
                const float src = (c == 0 ? sum.b : c == 1 ? sum.g : sum.r) / taps;  // premultiplied
                // outA is above 0 here because sa is. Half-opaque white over opaque black gives
                // (127.5 + 0) / 1 = 127.5, stored as 128 after rounding.
                const float v = (src + d[c] * da * (1 - sa)) / outA;
                d[c] = static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
            }
            d[3] = static_cast<uint8_t>(std::clamp(outA * 255 + 0.5f, 0.0f, 255.0f));
        }
    }
}

}  // namespace lumi
