/*
 * A bitmap in main memory that can be drawn into, scaled, uploaded as a texture and encoded. The
 * draw overloads share one pattern: return quietly if the bitmap is disposed or empty, draw into
 * pixels_, then restore full alpha if the bitmap is opaque. Operations that yield a result report
 * a disposed bitmap as an error instead. An opaque bitmap keeps alpha 255 in its pixels, so code
 * that changes pixels_ must keep to that.
 */
#include "platform/graphics/BitmapData.h"

#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"
#include "platform/graphics/AlphaMasks.h"
#include "platform/graphics/IBitmapDrawable.h"
#include "platform/graphics/Rasterizer.h"
#include "platform/image/ImageCodec.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {

GraphicsResult<BitmapData> BitmapData::create(int width, int height, bool transparent, uint32_t argb) {
    // The sides are checked before the product, which is computed as long long so that it cannot
    // overflow an int.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE ||
        static_cast<long long>(width) * height > MAX_PIXELS) {
        return GraphicsResult<BitmapData>::failure(
            INVALID_BITMAP_ERROR, "Invalid bitmap size " + std::to_string(width) + "x" + std::to_string(height));
    }
    if (!transparent) argb |= 0xFF000000;
    return {std::make_shared<BitmapData>(PixelBuffer(width, height, argb), transparent), 0, {}};
}

// Pixels handed in may carry any alpha, so an opaque bitmap corrects them at once.
BitmapData::BitmapData(PixelBuffer pixels, bool transparent) : pixels_(std::move(pixels)), transparent_(transparent) {
    if (!transparent_) forceOpaque();
}

void BitmapData::forceOpaque() {
    auto& b = pixels_.bytes();
    for (std::size_t i = 3; i < b.size(); i += 4) b[i] = 255;
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) { pixels_.setPixel(x, y, transparent_ ? argb : argb | 0xFF000000); }

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    // Edges are rounded outwards, so partly covered pixels are filled whole: left 1.5 and width 2
    // give columns 1 to 3, as floor(1.5) is 1 and ceil(3.5) is 4.
    const int x0 = static_cast<int>(std::floor(r.left())), y0 = static_cast<int>(std::floor(r.top()));
    pixels_.fillRect(x0, y0, static_cast<int>(std::ceil(r.right())) - x0, static_cast<int>(std::ceil(r.bottom())) - y0,
                     transparent_ ? argb : argb | 0xFF000000);
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, double alpha, BlendMode blend,
                      const Rectangle* clip) {
    if (disposed_ || pixels_.empty()) return;
    Painter painter;
    AlphaMasks masks;
    // The painter gets a plain pointer, so masks has to live until the content has been drawn.
    painter.setAlphaMaskDrawer(&masks);
    painter.begin(matrix, alpha, blend);
    painter.drawContent(source);
    // The batches are read only after drawContent has walked the source; the clip applies here,
    // not while they are gathered.
    Rasterizer::drawBatches(pixels_, painter.batches(), clip);
    if (!transparent_) forceOpaque();
}

void BitmapData::draw(const BitmapData& source, const Matrix& m, double alpha, BlendMode blend, const Rectangle* clip,
                      bool smoothing) {
    if (disposed_ || source.disposed_ || pixels_.empty() || source.pixels_.empty()) return;
    const double w = source.width(), h = source.height();
    // Alpha is limited to 0..1 and rounded to a byte: 0.5 gives 127.5 + 0.5 = 128. NaN and
    // infinity count as 0, since converting them to a byte would be undefined.
    const uint8_t a = static_cast<uint8_t>(std::clamp(std::isfinite(alpha) ? alpha : 0.0, 0.0, 1.0) * 255 + 0.5);
    auto corner = [&](double x, double y, float u, float v) {
        const Point p = m.transform(x, y);
        return Vertex{float(p.x), float(p.y), 255, 255, 255, a, u, v};
    };
    // Corners in the order top left, top right, bottom left, bottom right, as seen in the source;
    // the two triangles share the edge from 1 to 2. White vertices leave the source's colours
    // untinted.
    const Vertex quad[4] = {corner(0, 0, 0, 0), corner(w, 0, 1, 0), corner(0, h, 0, 1), corner(w, h, 1, 1)};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    // Drawing a bitmap into itself reads a copy.
    const PixelBuffer copy = &source == this ? source.pixels_ : PixelBuffer();
    Rasterizer::drawTriangles(pixels_, quad, indices, &source == this ? &copy : &source.pixels_, smoothing, blend, clip);
    if (!transparent_) forceOpaque();
}

void BitmapData::draw(const IBitmapDrawable& source, const Matrix& matrix, double alpha, BlendMode blend,
                      const Rectangle* clip) {
    if (disposed_ || pixels_.empty()) return;
    source.drawInto(*this, matrix, alpha, blend, clip);
    // The source draws through this bitmap and may leave partial alpha behind, so opacity is
    // restored afterwards.
    if (!transparent_) forceOpaque();
}

GraphicsResult<BitmapData> BitmapData::scaled(double factor) const {
    if (disposed_) return GraphicsResult<BitmapData>::failure(INVALID_BITMAP_ERROR, "The bitmap is disposed");
    if (!std::isfinite(factor) || factor <= 0) {
        return GraphicsResult<BitmapData>::failure(INVALID_BITMAP_ERROR, "Invalid scale factor");
    }
    // Sizes round down, so 3 pixels at 0.3 become 0, which create then refuses. The limits are
    // tested on the doubles because converting one that is out of int range is undefined.
    const double w = std::floor(width() * factor), h = std::floor(height() * factor);
    if (w > MAX_SIDE || h > MAX_SIDE) {
        return GraphicsResult<BitmapData>::failure(INVALID_BITMAP_ERROR, "The scaled bitmap would be too large");
    }
    // The result is transparent even when this bitmap is opaque, and starts out cleared for
    // drawScaled to draw on.
    auto out = create(static_cast<int>(w), static_cast<int>(h), true, 0);
    if (!out.ok()) return out;
    out.value->pixels_.drawScaled(pixels_, factor, factor);
    return out;
}

GraphicsResult<Texture> BitmapData::upload(GraphicsContext& context, double scale) const {
    if (disposed_ || pixels_.empty()) return GraphicsResult<Texture>::failure(INVALID_BITMAP_ERROR, "The bitmap is disposed");
    // Creating the root can fail; its error id and text are passed on unchanged, and nothing is
    // uploaded.
    GraphicsContext::Creation c = context.tryCreateRoot(width(), height(), scale);
    if (!c.ok()) return GraphicsResult<Texture>::failure(c.errorId, c.error);
    c.root->upload(pixels_);
    return {std::make_shared<Texture>(c.root), 0, {}};
}

// Reuses an existing texture of exactly the same size. Returns 0 on success, leaving `error`
// untouched; `error` may be null.
int BitmapData::uploadInto(TextureRoot& root, std::string* error) const {
    if (disposed_ || pixels_.empty() || root.width() != width() || root.height() != height()) {
        if (error) *error = disposed_ ? "The bitmap is disposed" : "The texture is of another size";
        return INVALID_BITMAP_ERROR;
    }
    root.upload(pixels_);
    return 0;
}

// An empty result stands for failure, with the reason in `error` if one was given. encodePng
// treats a disposed bitmap in the same way.
std::vector<uint8_t> BitmapData::encodeJpeg(int quality, std::string* error) const {
    if (disposed_) {
        if (error) *error = "The bitmap is disposed";
        return {};
    }
    return ImageCodec::encodeJpeg(pixels_, quality, error);
}

std::vector<uint8_t> BitmapData::encodePng(std::string* error) const {
    if (disposed_) {
        if (error) *error = "The bitmap is disposed";
        return {};
    }
    return ImageCodec::encodePng(pixels_, error);
}

// Frees the pixels at once, though others may still hold the bitmap; the flag lets later calls
// tell why it is empty. Calling it again does no harm.
void BitmapData::dispose() {
    disposed_ = true;
    pixels_ = PixelBuffer();
}

}  // namespace lumi
