// The layout pass: the characters walked line by line, aligned, and placed as images.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "controls/ui/controls/text/AnimatedBitmapFontTextRenderer.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextLayout.h"
#include "platform/texture/BitmapFont.h"
#include "platform/texture/BitmapFontRegistry.h"

namespace lumi {
namespace {

constexpr char32_t kLineFeed = 10;
constexpr char32_t kCarriageReturn = 13;

double scaleFor(const BitmapFont& font, double size) { return std::isnan(size) ? 1 : size / font.size(); }

// The width a line takes: its trailing letter spacing is not part of it, and it is never negative.
double lineWidth(double pen, double letterSpacing) { return std::max(0.0, pen - letterSpacing); }

// Walks the text as a layout pass lays it out: `place(glyph, x, top)` for each character the font
// has a glyph for (a code without one is skipped with no advance), `lineEnd(width)` at each line
// feed or carriage return and after the last line. Returns the height of all the lines.
template <typename Place, typename LineEnd>
double walkText(const BitmapFont& font, const ui::BitmapFontTextFormat& format, double scale, std::string_view text,
                Place&& place, LineEnd&& lineEnd) {
    const double lineHeight = font.lineHeight() * scale;
    double pen = 0, y = 0;
    char32_t previous = 0;
    bool hasPrevious = false;
    for (const char32_t code : TextLayout::decodeUtf8(text)) {
        if (code == kLineFeed || code == kCarriageReturn) {
            lineEnd(lineWidth(pen, format.letterSpacing));
            pen = 0;
            hasPrevious = false;
            y += lineHeight;
            continue;
        }
        const BitmapGlyph* glyph = font.glyph(code);
        if (!glyph) continue;
        // Kerning is in the font's own units, as the format's letter spacing is.
        if (format.isKerningEnabled && hasPrevious) pen += font.kerning(previous, code);
        place(*glyph, pen + glyph->xOffset * scale, y + glyph->yOffset * scale);
        pen += glyph->xAdvance * scale + format.letterSpacing;
        previous = code;
        hasPrevious = true;
    }
    lineEnd(lineWidth(pen, format.letterSpacing));
    return y + lineHeight;
}

}  // namespace

void AnimatedBitmapFontTextRenderer::draw() {
    const bool styles = isInvalid(ui::Invalidation::STYLES) || isInvalid(ui::Invalidation::STATE);
    if (styles || isInvalid(ui::Invalidation::DATA) || isInvalid(ui::Invalidation::SIZE)) layoutPass(styles);
}

void AnimatedBitmapFontTextRenderer::chooseFormat() {
    format_ = !isEnabled() && disabledTextFormat_ ? disabledTextFormat_ : textFormat_;
}

std::shared_ptr<BitmapFont> AnimatedBitmapFontTextRenderer::fontOf(const ui::BitmapFontTextFormat& format) const {
    if (format.font) return format.font;
    const auto& fonts = fonts_ ? fonts_ : ui::BitmapFontTextRenderer::defaultFonts();
    return fonts ? fonts->find(format.fontName) : nullptr;
}

Point AnimatedBitmapFontTextRenderer::measure(const ui::BitmapFontTextFormat& format, double size) const {
    const auto font = fontOf(format);
    if (!font) return {0, 0};
    double widest = 0;
    const double height = walkText(
        *font, format, scaleFor(*font, size), text(), [](const BitmapGlyph&, double, double) {},
        [&](double width) { widest = std::max(widest, width); });
    return {widest, height};
}

void AnimatedBitmapFontTextRenderer::layoutPass(bool stylesChanged) {
    if (stylesChanged) chooseFormat();
    if (outCount_ > 0) finishAnimations();
    // Before any character is placed again: see stopIdle.
    stopIdle();
    // A character of the text before last that is still shown (its removal never came) goes now.
    removeOldCharacters();
    old_ = std::move(current_);
    current_.clear();
    const auto font = format_ ? fontOf(*format_) : nullptr;
    if (!font) {
        animationPass();
        saveMeasurements(0, 0);
        return;
    }
    const ui::BitmapFontTextFormat& format = *format_;
    const double scale = scaleFor(*font, format.size);
    const double alignWidth = hasExplicitWidth() ? actualWidth() : minWidth();
    const bool aligned = format.align != ui::HorizontalAlign::Left;
    lineBuffer().clear();
    double widest = 0;
    const double height = walkText(
        *font, format, scale, text(),
        [&](const BitmapGlyph& glyph, double x, double top) {
            if (aligned) {
                lineBuffer().push_back(Location{&glyph, x, top, scale});
            } else {
                placeCharacter(glyph, x, top, scale);
            }
        },
        [&](double width) {
            alignAndPlace(width, alignWidth, aligned);
            widest = std::max(widest, width);
        });
    saveMeasurements(widest, height);
    animationPass();
}

void AnimatedBitmapFontTextRenderer::alignAndPlace(double width, double alignWidth, bool place) {
    if (!place) return;
    double dx = 0;
    if (format_->align == ui::HorizontalAlign::Center) dx = (alignWidth - width) / 2;
    if (format_->align == ui::HorizontalAlign::Right) dx = alignWidth - width;
    // Taken from the front in order; the buffer keeps its room for the next line.
    for (const Location& at : lineBuffer()) placeCharacter(*at.glyph, at.x + dx, at.y, at.scale);
    lineBuffer().clear();
}

void AnimatedBitmapFontTextRenderer::placeCharacter(const BitmapGlyph& glyph, double x, double y, double scale) {
    const std::size_t index = current_.size();
    std::shared_ptr<DisplayObject> image;
    if (skipSameCharacter_ && index < old_.size() && textureOf(*old_[index]) == glyph.texture) {
        image = old_[index];
    } else if (glyph.texture) {
        image = std::make_shared<Image>(glyph.texture);
    } else {
        // A blank glyph (a space) has no picture: an empty image stands in its place.
        image = std::make_shared<Sprite>();
    }
    image->setScaleX(scale);
    image->setScaleY(scale);
    if (auto* picture = dynamic_cast<Image*>(image.get())) {
        picture->setColor(format_->color);
        picture->setSmoothing(smoothing_ != "none");
    }
    double scaledWidth = 0, scaledHeight = 0;
    if (auto* quad = dynamic_cast<Quad*>(image.get())) {
        scaledWidth = quad->rectWidth() * std::abs(scale);
        scaledHeight = quad->rectHeight() * std::abs(scale);
    }
    const double pivotX = scaledWidth * charPivotX_;
    const double pivotY = scaledHeight * charPivotY_;
    image->setPivot(pivotX, pivotY);
    image->setPosition(x + pivotX, y + pivotY);
    addChild(image);
    current_.push_back(std::move(image));
}

std::shared_ptr<Texture> AnimatedBitmapFontTextRenderer::textureOf(const DisplayObject& image) {
    const auto* picture = dynamic_cast<const Image*>(&image);
    return picture ? picture->texture() : nullptr;
}

bool AnimatedBitmapFontTextRenderer::isCurrent(const DisplayObject* image) const {
    return std::any_of(current_.begin(), current_.end(), [&](const auto& c) { return c.get() == image; });
}

void AnimatedBitmapFontTextRenderer::removeOldCharacters() {
    for (const auto& image : old_)
        if (image->parentPointer() == this && !isCurrent(image.get())) removeChild(image);
}

}  // namespace lumi
