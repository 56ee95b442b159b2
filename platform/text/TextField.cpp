/*
 * Draws text in a box, either as quads from a bitmap font or through a native text field. Setters
 * that affect the layout only mark it stale; update() redoes it when something next asks for
 * bounds, errors or drawing, which is why the results are mutable. That step also chooses the font
 * source, and a non-null native_ afterwards tells the other methods that the device font path is
 * in use.
 */
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/devicefont/NativeTextField.h"
#include "platform/display/Painter.h"
#include "platform/error/Error.h"
#include "platform/texture/BitmapFont.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/Texture.h"

namespace lumi {

TextField::TextField(std::shared_ptr<const BitmapFontRegistry> fonts, double width, double height, std::string text,
                     TextFormat format)
    : fonts_(std::move(fonts)), boxWidth_(0), boxHeight_(0), text_(std::move(text)), format_(std::move(format)) {
    setSize(width, height);
}

void TextField::setText(std::string text) {
    // Setting the same text again keeps the finished layout.
    if (text == text_) return;
    text_ = std::move(text);
    invalidate();
}

void TextField::setFormat(TextFormat format) {
    format_ = std::move(format);
    invalidate();
}

void TextField::setFontName(std::string name) {
    format_.font = std::move(name);
    invalidate();
}

void TextField::setFontSize(double size) {
    format_.size = size;
    invalidate();
}

// The bitmap path reads the colour at render time, so its layout stays valid; a native field gets
// it through its format and needs another update. Bits above the low 24 are dropped.
void TextField::setColor(uint32_t rgb) {
    format_.color = rgb & 0xFFFFFF;
    if (native_) invalidate();
}

void TextField::setFont(std::shared_ptr<BitmapFont> font) {
    explicitFont_ = std::move(font);
    invalidate();
}

void TextField::setDeviceFonts(std::shared_ptr<DeviceFonts> fonts) {
    deviceFonts_ = std::move(fonts);
    invalidate();
}

bool TextField::drawsDeviceFont() const {
    update();
    return native_ != nullptr;
}

// Carries the field's format and box over to the native field. An empty font name or a size of 0
// or less leaves the CharFormat default in place.
void TextField::updateNative() const {
    if (!native_) native_ = std::make_shared<NativeTextField>(deviceFonts_);
    CharFormat f;
    if (!format_.font.empty()) f.font = format_.font;
    if (format_.size > 0) f.size = format_.size;
    f.color = format_.color;
    f.align = format_.hAlign == HAlign::Left ? TextAlign::Left : format_.hAlign == HAlign::Right ? TextAlign::Right : TextAlign::Center;
    f.letterSpacing = format_.letterSpacing;
    f.leading = format_.leading;
    f.kerning = format_.kerning;
    const bool growsAcross = autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both;
    // A field that grows across takes its width from the text, so there is no spare room to align
    // in and wrapping is switched off below.
    if (growsAcross) f.align = TextAlign::Left;
    native_->setDefaultTextFormat(f);
    native_->setMultiline(true);
    native_->setWordWrap(wordWrap_ && !growsAcross);
    native_->setAutoSize(growsAcross ? NativeTextField::AutoSize::Left : NativeTextField::AutoSize::None);
    native_->setWidth(boxWidth_);
    native_->setHeight(boxHeight_);
    native_->setText(text_);
}

// Vertical alignment is done here by moving the native field. With a box 100 high and text 40 high
// including both gutters, the top is 30 when centred and 60 at the bottom. A box that grows down
// fits the text, so its top stays 0.
double TextField::nativeTop() const {
    if (!native_) return 0;
    const double textH = native_->textHeight() + 2 * NativeTextField::GUTTER;
    if (format_.vAlign == VAlign::Top || autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both) return 0;
    if (format_.vAlign == VAlign::Bottom) return boxHeight_ - textH;
    return (boxHeight_ - textH) / 2;
}

void TextField::setSize(double width, double height) {
    // Written as negated comparisons so that NaN is rejected along with negative sizes; zero is
    // allowed.
    if (!(width >= 0) || !(height >= 0)) throw Error("Invalid text field size", 0, "ArgumentError");
    boxWidth_ = width;
    boxHeight_ = height;
    invalidate();
}

void TextField::setWordWrap(bool on) {
    wordWrap_ = on;
    invalidate();
}
void TextField::setAutoScale(bool on) {
    autoScale_ = on;
    invalidate();
}
void TextField::setAutoSize(AutoSize mode) {
    autoSize_ = mode;
    invalidate();
}

// Looks for a font in a fixed order: the one set directly, then the registry by name, then the
// device fonts. Does nothing while the layout is current.
void TextField::update() const {
    if (!dirty_) return;
    dirty_ = false;
    // Emptied before font_ is replaced, because the placed glyphs point into the font it holds.
    arranged_ = ArrangedText{};
    fontError_.clear();
    font_ = explicitFont_;
    if (!font_ && fonts_) font_ = fonts_->find(format_.font);
    if (!font_ && deviceFonts_) {
        updateNative();
        return;
    }
    // A bitmap font may have turned up since the last layout, or the device fonts been taken away;
    // a leftover native field would still be drawn.
    native_.reset();
    if (!font_) {
        fontError_ = "No bitmap font named \"" + format_.font + "\"";
        dirty_ = true;  // look again next time: the font may be registered later
        return;
    }
    TextLayout::Box box{boxWidth_, boxHeight_, wordWrap_, autoScale_};
    bool growsAcross = autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both;
    bool growsDown = autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both;
    TextFormat f = format_;
    if (growsAcross) {
        // Sized to the text from the left: no wrapping, no scaling, nothing to centre in.
        box.wordWrap = false;
        f.hAlign = HAlign::Left;
    }
    // Growing down leaves wrapping on, so a Vertical field still breaks lines at its set width.
    // Scaling to fit makes no sense once the box follows the text.
    if (growsDown) f.vAlign = VAlign::Top;
    if (growsAcross || growsDown) box.autoScale = false;
    arranged_ = TextLayout::arrange(*font_, TextLayout::decodeUtf8(text_), f, box);
}

const ArrangedText& TextField::arranged() const {
    update();
    return arranged_;
}

const std::string& TextField::fontError() const {
    update();
    return fontError_;
}

Rectangle TextField::textBounds() const {
    update();
    if (native_) return {0, nativeTop(), native_->textWidth() + 2 * NativeTextField::GUTTER,
                         native_->textHeight() + 2 * NativeTextField::GUTTER};
    return arranged().bounds;
}

// A grown side reaches from the field's origin to the far edge of the text, while the other side
// keeps its set size. This box, not the glyphs, decides bounds and hits.
Rectangle TextField::box() const {
    double w = boxWidth_, h = boxHeight_;
    if (autoSize_ != AutoSize::None) {
        const Rectangle t = textBounds();
        if (autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both) w = t.right();
        if (autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both) h = t.bottom();
    }
    return {0, 0, w, h};
}

Rectangle TextField::bounds(const DisplayObject* targetSpace) const {
    return transformationMatrixTo(targetSpace).transformBounds(box());
}

bool TextField::containsPoint(const Point& local) const { return box().contains(local); }

void TextField::render(Painter& painter) const {
    update();
    if (native_) {
        // Placed at each render, since the offset depends on the measured text height.
        native_->setPosition(0, nativeTop());
        painter.drawObject(*native_);
        return;
    }
    QuadCorners q;
    q.color.fill(format_.color);
    for (const PlacedGlyph& g : arranged_.glyphs) {
        const Texture& t = *g.glyph->texture;
        double w = g.glyph->width * g.scale, h = g.glyph->height * g.scale;
        // Corners go top left, top right, bottom left, bottom right; the texture coordinates below
        // must keep the same order.
        q.position = {Point{g.x, g.y}, Point{g.x + w, g.y}, Point{g.x, g.y + h}, Point{g.x + w, g.y + h}};
        q.uv = {t.rootUv(0, 0), t.rootUv(t.contentWidth(), 0), t.rootUv(0, t.contentHeight()),
                t.rootUv(t.contentWidth(), t.contentHeight())};
        // Pixel fonts stay crisp at whole scales.
        painter.drawQuad(q, &t, g.scale != std::floor(g.scale));
    }
}

void TextField::dispose() {
    if (isDisposed()) return;
    DisplayObject::dispose();
    // Glyphs are dropped before the font they point into.
    arranged_ = ArrangedText{};
    font_.reset();
    explicitFont_.reset();
    native_.reset();
    // Keeps a later query from laying the text out again and fetching the font back from the
    // registry.
    dirty_ = false;
}

}  // namespace lumi
