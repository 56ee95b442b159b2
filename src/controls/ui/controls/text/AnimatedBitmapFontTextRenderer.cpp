// The renderer's settings, measuring, the members it does not support and its lifetime; the
// layout pass is in …Layout.cpp, the animations in …Animation.cpp.
#include "controls/ui/controls/text/AnimatedBitmapFontTextRenderer.h"

#include <cmath>

#include "platform/texture/BitmapFont.h"
#include "platform/trace/DebugTrace.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenClock.h"

namespace lumi {
namespace {

bool sameFormat(const std::optional<ui::BitmapFontTextFormat>& a, const std::optional<ui::BitmapFontTextFormat>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    // A NaN size means the font's own size, and NaN does not equal itself. Without this case, two
    // formats that both leave the size out would always differ, and setting the same format again
    // would force a new layout.
    const bool sameSize = a->size == b->size || (std::isnan(a->size) && std::isnan(b->size));
    return a->fontName == b->fontName && a->font == b->font && sameSize && a->color == b->color &&
           a->align == b->align && a->letterSpacing == b->letterSpacing && a->isKerningEnabled == b->isKerningEnabled;
}

// Unsupported members report to the trace and carry on with a neutral result, so a caller gets
// null, 0 or no effect rather than an exception.
void notImplemented(const char* member) {
    DebugTrace::write(std::string("[ERROR] AnimatedBitmapFontTextRenderer ") + member + " is not implemented!");
}

}  // namespace

AnimatedBitmapFontTextRenderer::AnimatedBitmapFontTextRenderer()
    : inTimeline_(TweenClock::global().timeline()),
      outTimeline_(TweenClock::global().timeline()),
      idleTimeline_(TweenClock::global().timeline()) {}

AnimatedBitmapFontTextRenderer::~AnimatedBitmapFontTextRenderer() {
    // The timelines stand on the global clock and hold the characters' animations.
    for (const auto& timeline : {inTimeline_, outTimeline_, idleTimeline_}) timeline->kill();
}

void AnimatedBitmapFontTextRenderer::dispose() {
    for (const auto& timeline : {inTimeline_, outTimeline_, idleTimeline_}) {
        // The animations are dropped before the character lists below are emptied, because the
        // timelines hold animations of those characters.
        timeline->clear();
        timeline->kill();
    }
    inCount_ = outCount_ = 0;
    current_.clear();
    old_.clear();
    TextRenderer::dispose();
}

std::vector<AnimatedBitmapFontTextRenderer::Location>& AnimatedBitmapFontTextRenderer::lineBuffer() {
    // One buffer serves every renderer, which saves an allocation for each pass. Its contents last
    // only until the next user fills it, so keep no reference to its elements and use it from one
    // thread.
    static std::vector<Location> buffer;
    return buffer;
}

void AnimatedBitmapFontTextRenderer::setText(std::string text) {
    if (refusesWrites()) return;
    TextRenderer::setText(std::move(text));
    // There is no test for an equal text here, unlike in the setters below: giving the same text
    // again still invalidates the data.
    invalidate(ui::Invalidation::DATA);
}

void AnimatedBitmapFontTextRenderer::setTextFormat(std::optional<ui::BitmapFontTextFormat> format) {
    if (refusesWrites() || sameFormat(format, textFormat_)) return;
    textFormat_ = std::move(format);
    invalidate(ui::Invalidation::STYLES);
}

void AnimatedBitmapFontTextRenderer::setDisabledTextFormat(std::optional<ui::BitmapFontTextFormat> format) {
    if (refusesWrites() || sameFormat(format, disabledTextFormat_)) return;
    disabledTextFormat_ = std::move(format);
    invalidate(ui::Invalidation::STYLES);
}

void AnimatedBitmapFontTextRenderer::setSmoothing(std::string smoothing) {
    if (refusesWrites() || smoothing == smoothing_) return;
    smoothing_ = std::move(smoothing);
    invalidate(ui::Invalidation::STYLES);
}

void AnimatedBitmapFontTextRenderer::setFonts(std::shared_ptr<const BitmapFontRegistry> fonts) {
    // Registries are compared by pointer, so handing over the same one again has no effect, even
    // if its contents have changed since.
    if (refusesWrites() || fonts == fonts_) return;
    fonts_ = std::move(fonts);
    invalidate(ui::Invalidation::STYLES);
}

Point AnimatedBitmapFontTextRenderer::measureText() {
    // Measuring can be asked for before validation has caught up with a new style or state, when
    // the chosen format would be out of date. Choosing it here first makes the result fit the
    // current settings.
    if (isInvalid(ui::Invalidation::STYLES) || isInvalid(ui::Invalidation::STATE)) chooseFormat();
    if (!format_ || text().empty()) return {0, 0};
    return measure(*format_, format_->size);
}

Point AnimatedBitmapFontTextRenderer::measureTextAt(double size) {
    if (isInvalid(ui::Invalidation::STYLES) || isInvalid(ui::Invalidation::STATE)) chooseFormat();
    if (!format_ || text().empty()) return {0, 0};
    // The size is passed separately and the chosen format keeps its own, so several sizes can be
    // tried without invalidating anything.
    return measure(*format_, size);
}

double AnimatedBitmapFontTextRenderer::baseline() {
    if (isInvalid(ui::Invalidation::STYLES) || isInvalid(ui::Invalidation::STATE)) chooseFormat();
    if (!format_) return 0;
    const auto font = fontOf(*format_);
    if (!font) return 0;
    // A font made at size 32 and shown at 48 is scaled by 1.5, so a baseline of 20 becomes 30. The
    // text plays no part, so an empty label has a baseline too.
    const double scale = std::isnan(format_->size) ? 1 : format_->size / font->size();
    return font->baseline() * scale;
}

void AnimatedBitmapFontTextRenderer::forceDraw() {
    // The order matters: animation is off while validate runs the pass at once, and is switched on
    // again only afterwards. The data flag makes sure there is something to validate even when
    // nothing has changed.
    animate_ = false;
    invalidate(ui::Invalidation::DATA);
    finishAnimations();
    validate();
    animate_ = true;
}

std::shared_ptr<ui::Control> AnimatedBitmapFontTextRenderer::stateContext() const {
    notImplemented("get stateContext()");
    return nullptr;
}

void AnimatedBitmapFontTextRenderer::setStateContext(const std::shared_ptr<ui::Control>&) {
    notImplemented("set stateContext()");
}

int AnimatedBitmapFontTextRenderer::numLines() {
    notImplemented("numLines()");
    return 0;
}

const std::shared_ptr<ui::FontStylesSet>& AnimatedBitmapFontTextRenderer::fontStyles() const {
    notImplemented("get fontStyles()");
    // The return type is a reference, so the null pointer needs a lifetime beyond this call.
    // Callers must test it before use.
    static const std::shared_ptr<ui::FontStylesSet> none;
    return none;
}

void AnimatedBitmapFontTextRenderer::setFontStyles(std::shared_ptr<ui::FontStylesSet>) {
    notImplemented("set fontStyles()");
}

std::shared_ptr<DisplayObject> AnimatedBitmapFontTextRenderer::hitTest(const Point& local) {
    if (!visible() || !touchable() || isDisposed() || !hitTestMask(local)) return nullptr;
    // The whole measured box takes the touch, gaps between characters included, and the hit is
    // reported as the renderer itself, not as a single character.
    if (!Rectangle{0, 0, actualWidth(), actualHeight()}.contains(local)) return nullptr;
    return sharedFromThis();
}

}  // namespace lumi
