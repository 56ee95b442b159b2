/*
 * Renders text through a native text field into bitmap tiles, which are uploaded as textures and
 * shown as child images. Setters store a value and invalidate, and commit() copies everything into
 * the field at the next draw or measurement. draw() then sizes the field, saves the measurements,
 * works out the pixel size and refills the tiles, while measureText() stops after sizing the
 * field.
 */
#include "platform/ui/TextFieldTextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/devicefont/DeviceFonts.h"
#include "platform/devicefont/NativeTextField.h"
#include "platform/display/Image.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/BitmapFilter.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

namespace lumi::ui {
namespace {

TextAlign toTextAlign(HorizontalAlign a) {
    switch (a) {
        case HorizontalAlign::Center: return TextAlign::Center;
        case HorizontalAlign::Right: return TextAlign::Right;
        case HorizontalAlign::Justify: return TextAlign::Justify;
        default: return TextAlign::Left;
    }
}

}  // namespace

StyleClass& TextFieldTextRenderer::globalStyles() {
    static StyleClass styles("TextFieldTextRenderer", nullptr);
    return styles;
}

int& TextFieldTextRenderer::maximumTextureDimension() {
    // Callers write through the returned reference, which invalidates nothing: a renderer already
    // on show picks up a new value at its next draw.
    static int dimension = 2048;
    return dimension;
}

double& TextFieldTextRenderer::contentScaleFactor() {
    static double factor = 1;
    return factor;
}

TextFieldTextRenderer::TextFieldTextRenderer() : field_(std::make_shared<NativeTextField>()) {}

TextFieldTextRenderer::~TextFieldTextRenderer() = default;

void TextFieldTextRenderer::setIsHTML(bool on) { set(isHTML_, on); }

void TextFieldTextRenderer::setTextFormat(std::optional<CharFormat> format) {
    if (refusesWrites()) return;
    textFormat_ = std::move(format);
    invalidate(Invalidation::STYLES);
}

void TextFieldTextRenderer::setDisabledTextFormat(std::optional<CharFormat> format) {
    if (refusesWrites()) return;
    disabledTextFormat_ = std::move(format);
    invalidate(Invalidation::STYLES);
}

void TextFieldTextRenderer::setFonts(std::shared_ptr<DeviceFonts> fonts) {
    if (refusesWrites() || fonts == fonts_) return;
    fonts_ = std::move(fonts);
    // The field receives its fonts at construction, so a change needs a new field, which the next
    // commit() fills with all settings again. A reference taken earlier from textField() no longer
    // names the renderer's field.
    field_ = std::make_shared<NativeTextField>(fonts_);
    invalidate(Invalidation::STYLES);
}

void TextFieldTextRenderer::setStyleSheet(Value v) {
    if (refusesWrites()) return;
    styleSheet_ = std::move(v);
    invalidate(Invalidation::STYLES);
}

void TextFieldTextRenderer::setNativeFilters(std::vector<std::shared_ptr<BitmapFilter>> filters) {
    if (refusesWrites()) return;
    nativeFilters_ = std::move(filters);
    invalidate(Invalidation::DATA);
}

CharFormat TextFieldTextRenderer::currentFormat() const {
    // A disabled renderer without a disabled format falls through to the ordinary text format,
    // then to the font styles.
    if (!styleEnabled() && disabledTextFormat_) return *disabledTextFormat_;
    if (textFormat_) return *textFormat_;
    CharFormat f;
    f.font = field_->fonts()->defaultFont();
    if (auto style = currentFontStyle()) {
        // An empty font name or a NaN size counts as unset and keeps what f already holds; the
        // remaining style values are copied as they are.
        if (!style->font.empty()) f.font = style->font;
        if (!std::isnan(style->size)) f.size = style->size;
        f.color = style->color;
        f.bold = style->bold;
        f.italic = style->italic;
        f.underline = style->underline;
        f.align = toTextAlign(style->align);
        f.letterSpacing = style->letterSpacing;
        f.leading = style->leading;
        f.kerning = style->kerning;
    }
    return f;
}

void TextFieldTextRenderer::commit() {
    NativeTextField& f = *field_;
    f.setAntiAliasType(antiAliasType_);
    f.setBackground(background_);
    f.setBackgroundColor(backgroundColor_);
    f.setBorder(border_);
    f.setBorderColor(borderColor_);
    f.setCondenseWhite(condenseWhite_);
    f.setDisplayAsPassword(displayAsPassword_);
    f.setGridFitType(gridFitType_);
    f.setSharpness(sharpness_);
    f.setThickness(thickness_);
    f.setEmbedFonts(embedFonts_);
    f.setWordWrap(wordWrap());
    f.setMultiline(true);
    f.setStyleSheet(styleSheet_);
    f.setFilters(nativeFilters_);
    f.setDefaultTextFormat(currentFormat());
    // The text goes in last, once the format, style sheet and wrapping it is to be shown with are
    // in place.
    if (isHTML_) {
        f.setHtmlText(text());
    } else {
        f.setText(text());
    }
}

Point TextFieldTextRenderer::fitField() {
    NativeTextField& f = *field_;
    f.setAutoSize(NativeTextField::AutoSize::Left);
    // Wrapping is off while the natural width is read, since a wrapped line would report the width
    // it was wrapped to. A natural width of 130.2 with a maximum of 100 is rounded up to 131 and
    // clamped to 100; only then is wrapping restored, so that the height counts the lines produced
    // at that width.
    f.setWordWrap(false);
    // The inner max keeps the clamp's bounds in order, as std::clamp requires. With a minimum of
    // 120 and a maximum of 100 both bounds become 120, so the minimum wins.
    const double w = hasExplicitWidth() ? actualWidth()
                                        : std::clamp(std::ceil(f.boxWidth()), minWidth(), std::max(minWidth(), maxWidth()));
    f.setWidth(w);
    f.setWordWrap(wordWrap());
    const double h = hasExplicitHeight()
                         ? actualHeight()
                         : std::clamp(std::ceil(f.boxHeight()), minHeight(), std::max(minHeight(), maxHeight()));
    return {w, h};
}

void TextFieldTextRenderer::fixField(const Point& size) {
    NativeTextField& f = *field_;
    f.setAutoSize(NativeTextField::AutoSize::None);
    f.setWidth(size.x);
    f.setHeight(size.y);
}

Point TextFieldTextRenderer::measure() {
    const Point size = fitField();
    fixField(size);
    return size;
}

void TextFieldTextRenderer::layout(const Point& size) { saveMeasurements(size.x, size.y); }

Point TextFieldTextRenderer::measureText() {
    // Leaves the field committed and sized, but saves no measurements and touches no texture, so
    // it does not replace a draw.
    commit();
    return measure();
}

double TextFieldTextRenderer::baseline() {
    validate();
    return field_->baseline();
}

int TextFieldTextRenderer::numLines() {
    validate();
    return field_->numLines();
}

PixelBuffer& TextFieldTextRenderer::tileBuffer(int width, int height) {
    if (tile_.width() != width || tile_.height() != height) {
        tile_ = PixelBuffer(width, height, 0);
    } else {
        // A reused buffer still holds the previous tile's pixels, which would show through the
        // transparent parts of the next one.
        tile_.fill(0);
    }
    return tile_;
}

void TextFieldTextRenderer::drawTile(BitmapData& tile, const Matrix& matrix) {
    tile.draw(static_cast<const IBitmapDrawable&>(*field_), matrix);
}

GraphicsResult<Texture> TextFieldTextRenderer::createTileTexture(const PixelBuffer& pixels, double scale) {
    auto root = std::make_shared<TextureRoot>(pixels.width(), pixels.height(), scale);
    root->upload(pixels);
    return {std::make_shared<Texture>(root), 0, {}};
}

void TextFieldTextRenderer::tileTextureFailed(int, const std::string&) {}

void TextFieldTextRenderer::setTileImage(std::size_t index, const PixelBuffer& pixels, double x, double y) {
    const double csf = contentScaleFactor() > 0 ? contentScaleFactor() : 1;
    // Index 0 is the main snapshot and index n is extra image n - 1, so the caller must have grown
    // extraSnapshots_ before passing n.
    std::shared_ptr<Image>& image = index == 0 ? snapshot_ : extraSnapshots_[index - 1];
    // The flag forces new textures even for tiles that keep their size: going from 2100 to 2200
    // pixels wide with a limit of 2048 leaves the first tile 2048 wide, yet it is remade too.
    const bool fresh = !image || needsNewTexture_ || image->texture()->root()->width() != pixels.width() ||
                       image->texture()->root()->height() != pixels.height();
    if (!fresh) {
        image->texture()->root()->upload(pixels);
    } else {
        GraphicsResult<Texture> made = createTileTexture(pixels, csf);
        if (!made.ok()) {
            // No stale or half-made picture stays in the tile's place.
            if (image) image->removeFromParent(Dispose::Yes);
            image.reset();
            tileTextureFailed(made.errorId, made.error);
            return;
        }
        if (!image) {
            image = std::make_shared<Image>(made.value);
            addChild(image);
        } else {
            // The Image object is kept, so it holds its place among the children; its size is
            // readjusted because the new texture may have other dimensions.
            image->setTexture(made.value);
            image->readjustSize();
        }
    }
    // Offsets arrive in pixels and positions are in points: at a content scale of 2, the tile
    // starting at pixel 2048 is placed at 1024.
    image->setPosition(x / csf, y / csf);
}

void TextFieldTextRenderer::refreshSnapshot() {
    if (snapshotWidth_ <= 0 || snapshotHeight_ <= 0) return;
    const int maxDim = std::max(1, maximumTextureDimension());
    const double csf = contentScaleFactor() > 0 ? contentScaleFactor() : 1;
    // Makes the drawing fill the whole pixels that draw() rounded up to. A width of 50.3 points at
    // a content scale of 2 is 100.6 pixels, stored as 101, so the factor is about 1.004. It also
    // carries the stage scale when that is part of the snapshot size. The small lower bound
    // prevents division by zero.
    const double scaleX = snapshotWidth_ / std::max(1e-9, actualWidth() * csf);
    const double scaleY = snapshotHeight_ / std::max(1e-9, actualHeight() * csf);
    std::size_t index = 0;
    // With a limit of 2048, a 5000 by 3000 snapshot gives columns 2048, 2048 and 904 wide and rows
    // 2048 and 952 high: six tiles, indices 0 to 5.
    for (int x = 0; x < snapshotWidth_; x += maxDim) {
        for (int y = 0; y < snapshotHeight_; y += maxDim) {
            const int tw = std::min(maxDim, snapshotWidth_ - x), th = std::min(maxDim, snapshotHeight_ - y);
            PixelBuffer& pixels = tileBuffer(tw, th);
            // The pixels are moved into the bitmap for drawing and moved back afterwards, so no
            // copy is made and the next tile of equal size can reuse the storage.
            BitmapData tile(std::move(pixels));
            drawTile(tile, Matrix{csf * scaleX, 0, 0, csf * scaleY, -static_cast<double>(x), -static_cast<double>(y)});
            pixels = std::move(tile.pixels());
            // Makes room for this tile before setTileImage() takes a reference to its slot.
            if (index >= 1 && extraSnapshots_.size() < index) extraSnapshots_.resize(index);
            setTileImage(index, pixels, x, y);
            ++index;
        }
    }
    // Tiles no longer needed go with their textures.
    while (extraSnapshots_.size() + 1 > index) {
        if (extraSnapshots_.empty()) break;
        // Going from six tiles to two drops four extras and keeps one beside the main image.
        // Removal from the back leaves the kept indices unchanged. A slot is null when its texture
        // could not be made.
        if (extraSnapshots_.back()) extraSnapshots_.back()->removeFromParent(Dispose::Yes);
        extraSnapshots_.pop_back();
    }
    // The buffer is shared between the tiles of one refresh only; releasing it here avoids holding
    // a tile's worth of pixels between draws.
    tile_ = PixelBuffer();
    needsNewTexture_ = false;
}

void TextFieldTextRenderer::draw() {
    commit();
    const Point size = measure();
    layout(size);
    const double csf = contentScaleFactor() > 0 ? contentScaleFactor() : 1;
    double sx = 1, sy = 1;
    if (updateOnScale_) {
        const Matrix m = transformationMatrixTo(nullptr);
        // The length of each transformed axis gives its scale whatever the rotation: a quarter
        // turn at scale 2 has a = 0 and b = 2, and still yields 2.
        sx = std::hypot(m.a, m.b);
        sy = std::hypot(m.c, m.d);
    }
    const int w = static_cast<int>(std::ceil(actualWidth() * csf * sx));
    const int h = static_cast<int>(std::ceil(actualHeight() * csf * sy));
    // The flag is only raised here and is cleared at the end of refreshSnapshot(). A zero size
    // returns from there early, so the flag stays up until a draw that has pixels to show.
    if (w != snapshotWidth_ || h != snapshotHeight_) needsNewTexture_ = true;
    snapshotWidth_ = w;
    snapshotHeight_ = h;
    refreshSnapshot();
}

void TextFieldTextRenderer::dispose() {
    if (isDisposed()) return;
    // The base disposal runs while the images are still referenced here. The field is not
    // released, so textField() still refers to a live object afterwards.
    TextRenderer::dispose();
    snapshot_.reset();
    extraSnapshots_.clear();
    tile_ = PixelBuffer();
}

}  // namespace lumi::ui
