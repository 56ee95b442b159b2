#pragma once

#include <cstdint>
#include <vector>

namespace lumi {

// Decoded pixels in main memory: 32 bits a pixel, bytes in the order blue, green, red, alpha
// (straight, not premultiplied alpha), rows top to bottom without padding.
class PixelBuffer {
public:
    PixelBuffer() = default;
    // Filled with one colour given as 0xAARRGGBB.
    PixelBuffer(int width, int height, uint32_t argb = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }
    std::size_t stride() const { return static_cast<std::size_t>(width_) * 4; }

    // 0xAARRGGBB; reading outside gives 0.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t argb);
    void fill(uint32_t argb);
    void fillRect(int x, int y, int w, int h, uint32_t argb);

    // Draws `source` over these pixels, scaled by (scaleX, scaleY) about the top-left corner
    // and then moved by (offsetX, offsetY), with straight-alpha "over" compositing. Scaling
    // down averages the source pixels each target pixel covers; scaling up interpolates
    // between the nearest four. Parts that fall outside are cut off; a scale that is not a
    // positive finite number draws nothing.
    void drawScaled(const PixelBuffer& source, double scaleX, double scaleY, double offsetX = 0, double offsetY = 0);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace lumi
