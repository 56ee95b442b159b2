#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/time/WallClockTimers.h"
#include "platform/ui/Label.h"

namespace lumi {

class AnimatedBitmapFontTextRenderer;
class AnimationTween;
class BitmapFont;
class BitmapFontRegistry;

// A label for bitmap-font texts whose characters move (AnimatedBitmapFontTextRenderer): each
// assignment of the text, even of the text already shown, sends the old characters out and
// brings the new ones in, one character after another, with the animations the three
// definitions make for each character. The label can shrink its text, a font size at a time
// down to 4, to fit its given width, and clip the characters to its rectangle.
//
// The label's own size is its paddings: it never follows its text. It ignores touches and,
// while no style provider is set for the class, takes no theme styles.
class AnimatedLabel : public ui::Label {
public:
    static constexpr double MIN_FONT_SIZE = 4;

    AnimatedLabel();
    ~AnimatedLabel() override;

    // An empty text shows a single blank character.
    void setText(std::string text) override;

    const std::shared_ptr<BitmapFont>& font() const { return font_; }
    // Takes the font on a zero-delay timer of the runtime (at once without timers).
    void setFont(std::shared_ptr<BitmapFont> font);
    const std::string& fontName() const { return fontName_; }
    // The font registered under the name; a name that none is registered under changes nothing.
    void setFontName(const std::optional<std::string>& name);
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb);
    const std::string& align() const { return align_; }
    // "left", "center" or "right".
    void setAlign(std::string align);

    const std::shared_ptr<AnimationTween>& inAnimationTemplate() const { return inDefinition_; }
    const std::shared_ptr<AnimationTween>& outAnimationTemplate() const { return outDefinition_; }
    const std::shared_ptr<AnimationTween>& idleAnimationTemplate() const { return idleDefinition_; }
    void setInAnimationTemplate(std::shared_ptr<AnimationTween> definition);
    void setOutAnimationTemplate(std::shared_ptr<AnimationTween> definition);
    void setIdleAnimationTemplate(std::shared_ptr<AnimationTween> definition);
    double inStagger() const { return inStagger_; }
    double outStagger() const { return outStagger_; }
    double idleStagger() const { return idleStagger_; }
    void setInStagger(double seconds);
    void setOutStagger(double seconds);
    void setIdleStagger(double seconds);

    bool clip() const { return clip_; }
    void setClip(bool on);
    bool shrinkToFit() const { return shrinkToFit_; }
    // Checks the size at once.
    void setShrinkToFit(bool on);

    // The label's one renderer, made on the first request.
    const std::shared_ptr<AnimatedBitmapFontTextRenderer>& textRenderer();

    void dispose() override;

    static ui::StyleClass& globalStyles();
    const ui::StyleClass& styleClass() const override { return globalStyles(); }

    // Where `fontName` finds fonts and the runtime timers on which a new font is taken; both
    // class-wide, set by start-up. Without timers a font is taken at once.
    static void setServices(std::shared_ptr<const BitmapFontRegistry> fonts, std::shared_ptr<WallClockTimers> timers);
    static void resetServices();

protected:
    void initialize() override;
    void draw() override;
    // The size check: shrinks the text to fit (or unsets a shrunk size); the label itself
    // takes its paddings. Returns whether it changed the format's size.
    bool autoSizeIfNeeded() override;
    // The renderer takes neither state context nor font styles.
    void shareWithRenderer(ui::TextRenderer&) override {}

private:
    void setUpRenderer();
    void applyFormat();
    void renewMask();
    void takeFont();

    std::shared_ptr<BitmapFont> font_;
    std::string fontName_;
    uint32_t color_ = 0xFFFFFF;
    std::string align_ = "left";
    std::shared_ptr<AnimationTween> inDefinition_, outDefinition_, idleDefinition_;
    double inStagger_ = 0, outStagger_ = 0, idleStagger_ = 0;
    bool clip_ = false;
    bool shrinkToFit_ = false;
    bool formatPending_ = false;
    std::shared_ptr<AnimatedBitmapFontTextRenderer> animated_;
    WallClockTimers::Id pendingFont_ = 0;
    std::weak_ptr<WallClockTimers> fontTimers_;
};

}  // namespace lumi
