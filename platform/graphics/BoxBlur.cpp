/*
 * Blurs float channels with repeated box averages. blurPixels() splits the bytes into four
 * premultiplied channels, runs blurChannel() on each and converts back; blurChannel() alternates a
 * pass along the rows with one along the columns. The cost per pixel does not grow with the
 * radius, since each pass keeps a running sum.
 */
#include "platform/graphics/BoxBlur.h"

#include <algorithm>

namespace lumi {
namespace {

// One pass along rows (stride 1) or columns (stride width) with a running sum.
void pass(std::vector<float>& v, std::vector<float>& line, int count, int length, int stride, int step, int radius) {
    const float scale = 1.0f / float(2 * radius + 1);
    line.resize(static_cast<std::size_t>(length));
    for (int i = 0; i < count; ++i) {
        const std::size_t base = static_cast<std::size_t>(i) * step;
        // Work from a copy: the results overwrite v, while the sum must still subtract the
        // original values behind it.
        for (int k = 0; k < length; ++k) line[k] = v[base + static_cast<std::size_t>(k) * stride];
        float sum = 0;
        for (int k = 0; k <= std::min(radius, length - 1); ++k) sum += line[k];
        for (int k = 0; k < length; ++k) {
            // The divisor stays the full box even where it hangs over an end, so edges fade: 3 3 3
            // with radius 1 becomes 2 3 2.
            v[base + static_cast<std::size_t>(k) * stride] = sum * scale;
            if (k + radius + 1 < length) sum += line[k + radius + 1];
            if (k - radius >= 0) sum -= line[k - radius];
        }
    }
}

}  // namespace

void BoxBlur::blurChannel(std::vector<float>& values, int width, int height, int radiusX, int radiusY, int passes) {
    std::vector<float> line;
    for (int p = 0; p < passes; ++p) {
        if (radiusX > 0) pass(values, line, height, width, 1, width, radiusX);
        if (radiusY > 0) pass(values, line, width, height, width, 1, radiusY);
    }
}

void BoxBlur::blurPixels(PixelBuffer& pixels, int radiusX, int radiusY, int passes) {
    if ((radiusX <= 0 && radiusY <= 0) || passes <= 0 || pixels.empty()) return;
    const std::size_t n = static_cast<std::size_t>(pixels.width()) * pixels.height();
    auto& bytes = pixels.bytes();
    std::vector<float> channel[4];
    for (auto& c : channel) c.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float a = bytes[i * 4 + 3] / 255.0f;
        // Weighting colour by alpha keeps the hidden colour of transparent pixels from bleeding
        // into visible ones.
        for (int c = 0; c < 3; ++c) channel[c][i] = bytes[i * 4 + c] / 255.0f * a;
        channel[3][i] = a;
    }
    for (auto& c : channel) blurChannel(c, pixels.width(), pixels.height(), radiusX, radiusY, passes);
    for (std::size_t i = 0; i < n; ++i) {
        const float a = channel[3][i];
        for (int c = 0; c < 3; ++c) {
            // Back to straight colour. Rounding in the running sum can push values slightly past
            // their range, hence the clamps.
            const float v = a > 0 ? channel[c][i] / a : 0;
            bytes[i * 4 + c] = static_cast<uint8_t>(std::clamp(v * 255 + 0.5f, 0.0f, 255.0f));
        }
        bytes[i * 4 + 3] = static_cast<uint8_t>(std::clamp(a * 255 + 0.5f, 0.0f, 255.0f));
    }
}

}  // namespace lumi
