/*
 * Resolves a format and a font, lays the text out into placed glyphs and paints one quad for each
 * glyph. The setters just store a value and invalidate; draw() then measures, saves the size and
 * keeps the arrangement in arranged_, which render() paints later. Both measuring and drawing go
 * through current() for the font and format and through arrange() for the layout, so they follow
 * the same wrapping rules.
 */
#include "platform/ui/BitmapFontTextRenderer.h"

#include <algorithm>

#include "platform/display/Painter.h"
#include "platform/texture/BitmapFont.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/Texture.h"

namespace lumi::ui {
namespace {

// A finite width or height that stands for no limit; arrange() also turns wrapping off at this
// width.
constexpr double UNBOUNDED = 1e7;

// Justify has no counterpart here and falls back to Left.
HAlign toHAlign(HorizontalAlign a) {
    return a == HorizontalAlign::Center ? HAlign::Center : a == HorizontalAlign::Right ? HAlign::Right : HAlign::Left;
}

}  // namespace

StyleClass& BitmapFontTextRenderer::globalStyles() {
    static StyleClass styles("BitmapFontTextRenderer", nullptr);
    return styles;
}

// Returned by reference so that it can be assigned. It starts out null, which current() allows
// for.
std::shared_ptr<const BitmapFontRegistry>& BitmapFontTextRenderer::defaultFonts() {
    static std::shared_ptr<const BitmapFontRegistry> fonts;
    return fonts;
}

void BitmapFontTextRenderer::setTextFormat(std::optional<BitmapFontTextFormat> format) {
    if (refusesWrites()) return;
    textFormat_ = std::move(format);
    invalidate(Invalidation::STYLES);
}

void BitmapFontTextRenderer::setDisabledTextFormat(std::optional<BitmapFontTextFormat> format) {
    if (refusesWrites()) return;
    disabledTextFormat_ = std::move(format);
    invalidate(Invalidation::STYLES);
}

void BitmapFontTextRenderer::setSmoothing(bool on) {
    if (refusesWrites() || on == smoothing_) return;
    smoothing_ = on;
    invalidate(Invalidation::STYLES);
}

void BitmapFontTextRenderer::setFonts(std::shared_ptr<const BitmapFontRegistry> fonts) {
    if (refusesWrites()) return;
    fonts_ = std::move(fonts);
    invalidate(Invalidation::STYLES);
}

// A font object in the format wins over its name. A renderer with its own registry looks the name
// up there alone: a name missing from it is not sought in the default one, and the result is none.
std::optional<BitmapFontTextRenderer::Current> BitmapFontTextRenderer::current() const {
    std::optional<BitmapFontTextFormat> f = !styleEnabled() && disabledTextFormat_ ? disabledTextFormat_ : textFormat_;
    if (!f) {
        if (auto style = currentFontStyle()) {
            BitmapFontTextFormat made;
            made.fontName = style->font;
            made.size = style->size;
            made.color = style->color;
            made.align = style->align;
            made.letterSpacing = style->letterSpacing;
            made.isKerningEnabled = style->kerning;
            f = made;
        }
    }
    if (!f) return std::nullopt;
    Current c;
    c.font = f->font;
    const auto& registry = fonts_ ? fonts_ : defaultFonts();
    if (!c.font && registry) c.font = registry->find(f->fontName);
    if (!c.font) return std::nullopt;
    c.format.font = c.font->name();
    // 0 stands for the font's own size; baseline() reads it that way too.
    c.format.size = std::isnan(f->size) ? 0 : f->size;
    c.format.color = f->color;
    c.format.hAlign = toHAlign(f->align);
    c.format.vAlign = VAlign::Top;
    c.format.kerning = f->isKerningEnabled;
    c.format.letterSpacing = f->letterSpacing;
    return c;
}

ArrangedText BitmapFontTextRenderer::arrange(const Current& c, double boxWidth) const {
    TextLayout::Box box{boxWidth, UNBOUNDED, wordWrap() && boxWidth < UNBOUNDED, false};
    return TextLayout::arrange(*c.font, TextLayout::decodeUtf8(text()), c.format, box);
}

Point BitmapFontTextRenderer::measureText() {
    auto c = current();
    if (!c || text().empty()) return {0, 0};
    // An explicit width comes first, then a finite maximum; otherwise the text is measured without
    // a limit.
    const double room = hasExplicitWidth() ? explicitWidth() : std::isfinite(maxWidth()) ? maxWidth() : UNBOUNDED;
    // Measured left-aligned, because the right edge of the bounds is taken as the width: text
    // centred in an unbounded box would sit near 5,000,000.
    Current left = *c;
    left.format.hAlign = HAlign::Left;
    const ArrangedText a = arrange(left, room);
    return {std::max(0.0, a.bounds.right()), std::max(0.0, a.bounds.bottom())};
}

double BitmapFontTextRenderer::baseline() {
    auto c = current();
    if (!c) return 0;
    // Size 24 with a font made at 32 gives a scale of 0.75, so a font baseline of 28 becomes 21.
    const double scale = c->format.size > 0 ? c->format.size / c->font->size() : 1;
    return c->font->baseline() * scale;
}

int BitmapFontTextRenderer::numLines() {
    // Brings arranged_ up to date with pending changes before it is read.
    validate();
    return text().empty() ? 0 : arranged_.lines;
}

const ArrangedText& BitmapFontTextRenderer::arranged() {
    validate();
    return arranged_;
}

void BitmapFontTextRenderer::draw() {
    auto c = current();
    if (!c || text().empty()) {
        // Clearing both stops render() from painting the glyphs of an earlier text.
        arranged_ = ArrangedText{};
        drawnFont_.reset();
        saveMeasurements(0, 0);
        return;
    }
    const Point size = measureText();
    // Must come before arrange(), which needs the actualWidth() that results from it.
    saveMeasurements(size.x, size.y);
    // Left-aligned text without wrapping does not depend on the box; centring, right alignment and
    // wrapping need the real width.
    arranged_ = arrange(*c, c->format.hAlign == HAlign::Left && !wordWrap() ? UNBOUNDED : actualWidth());
    // Keeps the font of the arranged glyphs alive until the next draw, even if the format drops
    // it.
    drawnFont_ = c->font;
}

void BitmapFontTextRenderer::render(Painter& painter) const {
    if (!drawnFont_) return;
    QuadCorners q;
    q.color.fill(arranged_.glyphs.empty() ? 0xFFFFFF : 0xFFFFFF);
    auto c = current();
    // The colour is looked up at each render, while the glyph positions stay those of the last
    // draw.
    if (c) q.color.fill(c->format.color);
    for (const PlacedGlyph& g : arranged_.glyphs) {
        const Texture& t = *g.glyph->texture;
        const double w = g.glyph->width * g.scale, h = g.glyph->height * g.scale;
        q.position = {Point{g.x, g.y}, Point{g.x + w, g.y}, Point{g.x, g.y + h}, Point{g.x + w, g.y + h}};
        // The corners follow the order of the positions above: top left, top right, bottom left,
        // bottom right.
        q.uv = {t.rootUv(0, 0), t.rootUv(t.contentWidth(), 0), t.rootUv(0, t.contentHeight()),
                t.rootUv(t.contentWidth(), t.contentHeight())};
        painter.drawQuad(q, &t, smoothing_);
    }
}

}  // namespace lumi::ui
