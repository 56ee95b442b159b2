#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/graphics/GraphicsResult.h"
#include "platform/texture/PixelBuffer.h"

namespace lumi {

class DisplayObject;
class GraphicsContext;
class IBitmapDrawable;
class Texture;
class TextureRoot;

// A bitmap in main memory: the same BGRA pixels (PixelBuffer) that texture uploads and text
// snapshots use, so nothing is converted on the way. Display objects, drawables and other
// bitmaps are drawn into it on the CPU; it goes to the GPU by upload.
//
// An opaque bitmap (transparent false) keeps every pixel's alpha at 255. A disposed bitmap
// holds no pixels; drawing into it does nothing and uploading it fails.
class BitmapData {
public:
    static constexpr int MAX_SIDE = 8192;
    static constexpr long long MAX_PIXELS = 16777216;  // 4096 x 4096
    static constexpr int INVALID_BITMAP_ERROR = 2015;

    // A new bitmap filled with `argb` (0xAARRGGBB; an opaque bitmap takes it as opaque), or
    // error 2015 for a size of 0 or less, a side above MAX_SIDE or more than MAX_PIXELS.
    static GraphicsResult<BitmapData> create(int width, int height, bool transparent = true, uint32_t argb = 0);
    // Takes the pixels as they are.
    explicit BitmapData(PixelBuffer pixels, bool transparent = true);

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width()), double(height())}; }
    const PixelBuffer& pixels() const { return pixels_; }
    PixelBuffer& pixels() { return pixels_; }
    uint32_t getPixel32(int x, int y) const { return pixels_.pixel(x, y); }
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& rect, uint32_t argb);

    // Draws the object's content (its own transform, alpha, blend mode and visibility left
    // out: `matrix` places it) with its children, masks and filters, rasterised on the CPU
    // from the painter's batches and the textures' pixels. Masks with a bitmap cache on mask
    // by alpha here. Only pixels inside `clip` change when it is given.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, double alphaMultiplier = 1,
              BlendMode blend = BlendMode::Normal, const Rectangle* clip = nullptr);
    // `smoothing` interpolates the source's pixels; without it the nearest is taken.
    void draw(const BitmapData& source, const Matrix& matrix = {}, double alphaMultiplier = 1,
              BlendMode blend = BlendMode::Normal, const Rectangle* clip = nullptr, bool smoothing = true);
    void draw(const IBitmapDrawable& source, const Matrix& matrix = {}, double alphaMultiplier = 1,
              BlendMode blend = BlendMode::Normal, const Rectangle* clip = nullptr);

    // A new transparent bitmap of the size times the factor (fractions cut), holding this one
    // drawn scaled into it; this one stays as it is. Error 2015 when the size comes out empty
    // or too large.
    GraphicsResult<BitmapData> scaled(double factor) const;

    // A new texture of the graphics context holding the pixels, of `scale` pixels a point;
    // 3691 when the texture memory is exhausted, 2015 for a disposed bitmap. Never throws.
    GraphicsResult<Texture> upload(GraphicsContext& context, double scale = 1) const;
    // Into an existing texture of the same size; the error id, or 0.
    int uploadInto(TextureRoot& root, std::string* error = nullptr) const;

    // Encodes the pixels; empty with `error` set on failure.
    std::vector<uint8_t> encodeJpeg(int quality, std::string* error = nullptr) const;
    std::vector<uint8_t> encodePng(std::string* error = nullptr) const;

    void dispose();
    bool isDisposed() const { return disposed_; }

private:
    void forceOpaque();

    PixelBuffer pixels_;
    bool transparent_;
    bool disposed_ = false;
};

}  // namespace lumi
