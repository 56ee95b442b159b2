/*
 * Shows bitmap-font text through a single renderer that animates each character. Most setters only
 * store a value and mark what is out of date; draw then passes format, text, position, width and
 * mask on to the renderer, in that order. Animation definitions and staggers go straight to the
 * renderer if it exists, and are kept for setUpRenderer otherwise. A new font waits for a timer
 * when the class-wide services hold one, and the size check can lower the font size until the text
 * fits.
 */
#include "controls/ui/controls/AnimatedLabel.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "controls/animations/AnimationTween.h"
#include "controls/ui/controls/text/AnimatedBitmapFontTextRenderer.h"
#include "platform/display/Quad.h"
#include "platform/texture/BitmapFont.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/trace/DebugTrace.h"

namespace lumi {
namespace {

struct Services {
    std::shared_ptr<const BitmapFontRegistry> fonts;
    std::shared_ptr<WallClockTimers> timers;
};

// Built on first use and shared by all labels; both pointers are empty until setServices is called
// and again after resetServices.
Services& services() {
    static Services s;
    return s;
}

// Any text other than "center" and "right" aligns left.
ui::HorizontalAlign alignOf(const std::string& text) {
    if (text == "center") return ui::HorizontalAlign::Center;
    if (text == "right") return ui::HorizontalAlign::Right;
    return ui::HorizontalAlign::Left;
}

// NaN stands for no size set. Since NaN does not equal itself, a plain comparison would report a
// change at every check and set the format each time.
bool sameSize(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Each character's animation, made from the definition with the character as its target; the
// animation dies with the label. A definition that cannot make one makes none.
AnimatedBitmapFontTextRenderer::Factory factoryOf(std::shared_ptr<AnimationTween> definition,
                                                  std::weak_ptr<void> owner) {
    // An empty factory tells the renderer that there is no animation of this kind.
    if (!definition) return {};
    return [definition, owner](const std::shared_ptr<DisplayObject>& character) -> std::shared_ptr<Animation> {
        // The failure is logged and ends here, so one character without an animation does not
        // break off the whole text.
        try {
            return definition->createTween(AnimationTarget(character, {}, owner));
        } catch (const std::exception& e) {
            DebugTrace::write(std::string("[ERROR] AnimatedLabel: a character's animation failed: ") + e.what());
            return nullptr;
        }
    };
}

}  // namespace

ui::StyleClass& AnimatedLabel::globalStyles() {
    static ui::StyleClass styles("AnimatedLabel", nullptr);
    return styles;
}

void AnimatedLabel::setServices(std::shared_ptr<const BitmapFontRegistry> fonts, std::shared_ptr<WallClockTimers> timers) {
    services() = Services{std::move(fonts), std::move(timers)};
}

void AnimatedLabel::resetServices() { services() = Services{}; }

AnimatedLabel::AnimatedLabel() { setTouchable(false); }

AnimatedLabel::~AnimatedLabel() {
    // The timer callback captures this, so a pending one is cancelled. It is cancelled on the
    // timers that issued the id, since the class-wide services may have been replaced since.
    if (pendingFont_ == 0) return;
    if (auto timers = fontTimers_.lock()) timers->cancel(pendingFont_);
}

void AnimatedLabel::dispose() {
    if (pendingFont_ != 0) {
        if (auto timers = fontTimers_.lock()) timers->cancel(pendingFont_);
        // Cleared so the destructor does not cancel the same id again.
        pendingFont_ = 0;
    }
    ui::Label::dispose();
}

void AnimatedLabel::setText(std::string text) {
    if (refusesWrites()) return;
    if (text.empty()) text.push_back(' ');
    // The same text is laid out and animated again too.
    if (text == this->text()) {
        // Marking the data invalid makes the next draw pass the text to the renderer again.
        invalidate(ui::Invalidation::DATA);
    } else {
        ui::Label::setText(std::move(text));
    }
}

void AnimatedLabel::setFont(std::shared_ptr<BitmapFont> font) {
    if (refusesWrites()) return;
    // Stored at once, so font() already returns the new font while the format still waits for
    // takeFont.
    font_ = std::move(font);
    const auto& timers = services().timers;
    if (!timers) {
        takeFont();
        return;
    }
    // Of several fonts set in a row, only the last timer remains, and the format is renewed once.
    if (pendingFont_ != 0) timers->cancel(pendingFont_);
    fontTimers_ = timers;
    // The timer may outlive the label: it holds the label weakly.
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    pendingFont_ = timers->once(0, [this, self] {
        if (!self.lock()) return;
        // Cleared before the font is taken, because this timer has fired and must not be cancelled
        // later.
        pendingFont_ = 0;
        takeFont();
    });
}

void AnimatedLabel::takeFont() {
    // The flag makes the next draw call applyFormat; the invalidation makes that draw happen.
    formatPending_ = true;
    invalidate(ui::Invalidation::STYLES);
}

void AnimatedLabel::setFontName(const std::optional<std::string>& name) {
    if (!name || refusesWrites()) return;
    const auto& fonts = services().fonts;
    auto font = fonts ? fonts->find(*name) : nullptr;
    // Leaves before fontName_ is written, so the name and the font stay in step when the lookup
    // fails.
    if (!font) return;
    fontName_ = *name;
    setFont(std::move(font));
}

void AnimatedLabel::setColor(uint32_t rgb) {
    // An unchanged color costs no new format and no redraw.
    if (refusesWrites() || rgb == color_) return;
    color_ = rgb;
    formatPending_ = true;
    invalidate(ui::Invalidation::STYLES);
}

void AnimatedLabel::setAlign(std::string align) {
    if (refusesWrites() || align == align_) return;
    align_ = std::move(align);
    formatPending_ = true;
    invalidate(ui::Invalidation::STYLES);
}

void AnimatedLabel::setInAnimationTemplate(std::shared_ptr<AnimationTween> definition) {
    // Stored first, so a renderer made later gets it from setUpRenderer; an existing one gets the
    // new factory right away. The out and idle definitions work the same way.
    inDefinition_ = std::move(definition);
    if (animated_) animated_->setInAnimationFactory(factoryOf(inDefinition_, weak_from_this()));
}

void AnimatedLabel::setOutAnimationTemplate(std::shared_ptr<AnimationTween> definition) {
    outDefinition_ = std::move(definition);
    if (animated_) animated_->setOutAnimationFactory(factoryOf(outDefinition_, weak_from_this()));
}

void AnimatedLabel::setIdleAnimationTemplate(std::shared_ptr<AnimationTween> definition) {
    idleDefinition_ = std::move(definition);
    if (animated_) animated_->setIdleAnimationFactory(factoryOf(idleDefinition_, weak_from_this()));
}

void AnimatedLabel::setInStagger(double seconds) {
    // Kept even without a renderer; setUpRenderer passes it on only if there is an in definition.
    inStagger_ = seconds;
    if (animated_) animated_->setInStagger(seconds);
}

void AnimatedLabel::setOutStagger(double seconds) {
    outStagger_ = seconds;
    if (animated_) animated_->setOutStagger(seconds);
}

void AnimatedLabel::setIdleStagger(double seconds) {
    idleStagger_ = seconds;
    if (animated_) animated_->setIdleStagger(seconds);
}

void AnimatedLabel::setClip(bool on) {
    if (refusesWrites()) return;
    clip_ = on;
    // draw renews the mask only when the size is invalid.
    invalidate(ui::Invalidation::SIZE);
}

void AnimatedLabel::setShrinkToFit(bool on) {
    if (refusesWrites()) return;
    shrinkToFit_ = on;
    autoSizeIfNeeded();
}

const std::shared_ptr<AnimatedBitmapFontTextRenderer>& AnimatedLabel::textRenderer() {
    // Returns an empty pointer when the label refuses writes before a renderer was made, so
    // callers must check. The member is assigned before setUpRenderer, which works on it.
    if (!animated_ && !refusesWrites()) {
        animated_ = std::make_shared<AnimatedBitmapFontTextRenderer>();
        setUpRenderer();
    }
    return animated_;
}

void AnimatedLabel::initialize() {
    ui::Label::initialize();
    // The kit label asks this factory for its renderer: always the one renderer.
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    setTextRendererFactory([self]() -> std::shared_ptr<ui::TextRenderer> {
        auto label = std::static_pointer_cast<AnimatedLabel>(self.lock());
        return label ? label->textRenderer() : nullptr;
    });
    // A font set before initialization still needs its format applied at the first draw.
    if (font_) formatPending_ = true;
}

void AnimatedLabel::setUpRenderer() {
    const std::weak_ptr<void> owner = weak_from_this();
    animated_->setInAnimationFactory(factoryOf(inDefinition_, owner));
    animated_->setOutAnimationFactory(factoryOf(outDefinition_, owner));
    animated_->setIdleAnimationFactory(factoryOf(idleDefinition_, owner));
    // Without a definition the renderer keeps its own stagger.
    if (inDefinition_) animated_->setInStagger(inStagger_);
    if (outDefinition_) animated_->setOutStagger(outStagger_);
    if (idleDefinition_) animated_->setIdleStagger(idleStagger_);
    renewMask();
}

void AnimatedLabel::applyFormat() {
    // Cleared even when the font or renderer is missing; takeFont raises it again when a font
    // arrives.
    formatPending_ = false;
    if (!font_ || !animated_) return;
    ui::BitmapFontTextFormat format;
    format.font = font_;
    format.color = color_;
    format.align = alignOf(align_);
    // A size the size check set stays until the check changes it.
    if (animated_->textFormat()) format.size = animated_->textFormat()->size;
    animated_->setTextFormat(format);
}

void AnimatedLabel::renewMask() {
    if (!animated_) return;
    // While clipping with no width or height the present mask is left alone. The quad has a fixed
    // size, so it must be made anew whenever the label's size changes.
    if (clip_ && actualWidth() != 0 && actualHeight() != 0) {
        animated_->setMask(std::make_shared<Quad>(actualWidth(), actualHeight()));
    } else if (!clip_ && animated_->mask()) {
        animated_->setMask(nullptr);
    }
}

void AnimatedLabel::draw() {
    // Both flags are read before the other steps, so the work below goes by what was invalid when
    // the draw began.
    const bool dataInvalid = isInvalid(ui::Invalidation::DATA);
    const bool sizeInvalid = isInvalid(ui::Invalidation::SIZE);
    createRenderer();
    applyProperties();
    if (!animated_) {
        autoSizeIfNeeded();
        return;
    }
    // Comes before the text, so that new text is laid out with the new font, color and alignment.
    if (formatPending_) applyFormat();
    if (dataInvalid) animated_->setText(text());
    autoSizeIfNeeded();
    animated_->setPosition(paddingLeft(), paddingTop());
    // Paddings wider than the label give 0, not a negative width: 100 wide with paddings 60 and 50
    // yields 0.
    if (hasExplicitWidth()) animated_->setWidth(std::max(0.0, actualWidth() - paddingLeft() - paddingRight()));
    if (sizeInvalid) renewMask();
    animated_->validate();
}

bool AnimatedLabel::autoSizeIfNeeded() {
    // The label's size is measured first, since a changed size needs a new mask even if the text
    // size stays.
    if (saveMeasurements(paddingLeft() + paddingRight(), paddingTop() + paddingBottom()) && clip_) renewMask();
    if (!animated_ || !animated_->textFormat() || text().empty()) return false;
    ui::BitmapFontTextFormat format = *animated_->textFormat();
    // Starts from no size at each check, so text shrunk earlier returns to the font's own size
    // once it fits again.
    double size = std::numeric_limits<double>::quiet_NaN();
    const auto& font = format.font ? format.font : font_;
    if (shrinkToFit_ && font && hasExplicitWidth()) {
        // Candidate sizes are measured, not set: only the size that fits lays the text out.
        double candidate = font->size();
        Point measured = animated_->measureTextAt(size);
        // With a font size of 6 and a width of 100, text measuring 130, then 110 at 5 and 90 at 4,
        // ends at 4. The loop also ends at 4 if the text is still too wide. Text that fits at
        // first leaves the size unset.
        while (measured.x * scaleX() > explicitWidth() && candidate > MIN_FONT_SIZE) {
            candidate -= 1;
            size = candidate;
            measured = animated_->measureTextAt(size);
        }
    }
    // Setting an equal format again would be needless work, and the caller learns that nothing
    // changed.
    if (sameSize(format.size, size)) return false;
    format.size = size;
    animated_->setTextFormat(format);
    return true;
}

}  // namespace lumi
