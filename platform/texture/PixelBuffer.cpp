#include "platform/texture/PixelBuffer.h"

#include <algorithm>

namespace lumi {

PixelBuffer::PixelBuffer(int width, int height, uint32_t argb)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    fill(argb);
}

uint32_t PixelBuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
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
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) setPixel(xx, yy, argb);
}

}  // namespace lumi
