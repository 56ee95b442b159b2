#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tween/TweenCallback.h"
#include "platform/ui/BitmapFontTextRenderer.h"
#include "platform/ui/TextRenderer.h"

namespace lumi {

class Animation;
class BitmapFont;
class BitmapFontRegistry;
class DisplayObject;
class Texture;
class Timeline;
struct BitmapGlyph;

// A bitmap-font text whose characters move: each character is an image of its own, laid out
// line by line (lines break only at line feeds and carriage returns). When the text is laid out
// again, the previous characters play their out-animations and leave, the new ones play their
// in-animations, and once all of them have come in each plays its idle animation until the
// next change. Successive characters start `stagger` seconds apart (a negative stagger from the
// last character). A character's animation is made by the kind's factory, else copied from the
// kind's template; without either the kind plays nothing.
//
// A change that arrives while animations run first brings them to their end (their completion
// handlers run, the group callbacks fire once). With skipSameCharacter a character whose
// texture stands at the same place in the previous text keeps its image and is not animated.
//
// The animations run on timelines of the global tween clock that belong to the renderer and
// die with it. Hit-testing uses the renderer's rectangle, not the character images.
class AnimatedBitmapFontTextRenderer : public ui::TextRenderer {
public:
    // Makes one character's animation; none ends that kind's animations for the change.
    using Factory = std::function<std::shared_ptr<Animation>(const std::shared_ptr<DisplayObject>& character)>;
    using Callback = std::function<void()>;

    AnimatedBitmapFontTextRenderer();
    ~AnimatedBitmapFontTextRenderer() override;

    // Stores the text and lays it out again, even when it is the text already shown.
    void setText(std::string text) override;

    double charPivotX() const { return charPivotX_; }
    double charPivotY() const { return charPivotY_; }
    void setCharPivotX(double v) { charPivotX_ = v; }
    void setCharPivotY(double v) { charPivotY_ = v; }

    const Factory& inAnimationFactory() const { return inFactory_; }
    const Factory& outAnimationFactory() const { return outFactory_; }
    const Factory& idleAnimationFactory() const { return idleFactory_; }
    void setInAnimationFactory(Factory f) { inFactory_ = std::move(f); }
    void setOutAnimationFactory(Factory f) { outFactory_ = std::move(f); }
    void setIdleAnimationFactory(Factory f) { idleFactory_ = std::move(f); }
    const std::shared_ptr<Animation>& inAnimationTemplate() const { return inTemplate_; }
    const std::shared_ptr<Animation>& outAnimationTemplate() const { return outTemplate_; }
    const std::shared_ptr<Animation>& idleAnimationTemplate() const { return idleTemplate_; }
    void setInAnimationTemplate(std::shared_ptr<Animation> a) { inTemplate_ = std::move(a); }
    void setOutAnimationTemplate(std::shared_ptr<Animation> a) { outTemplate_ = std::move(a); }
    void setIdleAnimationTemplate(std::shared_ptr<Animation> a) { idleTemplate_ = std::move(a); }
    double inStagger() const { return inStagger_; }
    double outStagger() const { return outStagger_; }
    double idleStagger() const { return idleStagger_; }
    void setInStagger(double s) { inStagger_ = s; }
    void setOutStagger(double s) { outStagger_ = s; }
    void setIdleStagger(double s) { idleStagger_ = s; }
    bool skipSameCharacter() const { return skipSameCharacter_; }
    void setSkipSameCharacter(bool on) { skipSameCharacter_ = on; }

    // When every in-, every out-, or every animation of a text change has completed.
    void setAnimateInCompleteCallback(Callback cb) { inComplete_ = std::move(cb); }
    void setAnimateOutCompleteCallback(Callback cb) { outComplete_ = std::move(cb); }
    void setAnimateCompleteCallback(Callback cb) { complete_ = std::move(cb); }

    // The font (given, or by its name in the renderer's registry, else the kit's), the size
    // (NaN: the font's own), the tint of the characters, the alignment, the letter spacing and
    // whether kerning applies. A different value lays the text out again; the same does nothing.
    const std::optional<ui::BitmapFontTextFormat>& textFormat() const { return textFormat_; }
    void setTextFormat(std::optional<ui::BitmapFontTextFormat> format);
    const std::optional<ui::BitmapFontTextFormat>& disabledTextFormat() const { return disabledTextFormat_; }
    void setDisabledTextFormat(std::optional<ui::BitmapFontTextFormat> format);
    // "none" draws the characters unsmoothed; anything else smooths them.
    const std::string& smoothing() const { return smoothing_; }
    void setSmoothing(std::string smoothing);
    void setFonts(std::shared_ptr<const BitmapFontRegistry> fonts);

    // The size a layout pass gives the current text and format; (0, 0) without either.
    Point measureText() override;
    // The same at another font size (NaN: the font's own), the renderer left as it is.
    Point measureTextAt(double size);
    // The font's baseline at the format's scale; 0 without a format.
    double baseline() override;
    bool isAnimating() const { return inCount_ > 0 || outCount_ > 0; }
    // Lays the text out now without animation: the old characters go at once, the new ones
    // show as they are, and no idle animation starts.
    void forceDraw();

    // Not supported: each writes "[ERROR] AnimatedBitmapFontTextRenderer … is not implemented!"
    // to the debug output and answers nothing (0 lines).
    std::shared_ptr<ui::Control> stateContext() const override;
    void setStateContext(const std::shared_ptr<ui::Control>& context) override;
    int numLines() override;
    const std::shared_ptr<ui::FontStylesSet>& fontStyles() const override;
    void setFontStyles(std::shared_ptr<ui::FontStylesSet> styles) override;

    // The character images of the text shown, in text order.
    const std::vector<std::shared_ptr<DisplayObject>>& characters() const { return current_; }

    std::shared_ptr<DisplayObject> hitTest(const Point& local) override;
    void dispose() override;

protected:
    void draw() override;

private:
    enum class Kind { In, Out, Idle };
    // A character waiting in the line being aligned.
    struct Location {
        const BitmapGlyph* glyph = nullptr;
        double x = 0;
        double y = 0;
        double scale = 1;
    };
    using Images = std::vector<std::shared_ptr<DisplayObject>>;

    // Layout (AnimatedBitmapFontTextRendererLayout.cpp).
    void layoutPass(bool stylesChanged);
    void chooseFormat();
    std::shared_ptr<BitmapFont> fontOf(const ui::BitmapFontTextFormat& format) const;
    Point measure(const ui::BitmapFontTextFormat& format, double size) const;
    void alignAndPlace(double lineWidth, double alignWidth, bool place);
    void placeCharacter(const BitmapGlyph& glyph, double x, double y, double scale);
    static std::shared_ptr<Texture> textureOf(const DisplayObject& image);
    bool isCurrent(const DisplayObject* image) const;
    void removeOldCharacters();

    // Animation (AnimatedBitmapFontTextRendererAnimation.cpp).
    void animationPass();
    int makeAnimations(const Images& images, const Images& others, double stagger, const Factory& factory,
                       const std::shared_ptr<Animation>& tmpl, Timeline& timeline, Kind kind);
    void hook(Animation& animation, int index, Kind kind);
    void outDone(int index, const TweenCallback& previous, Animation& animation);
    void inDone(const TweenCallback& previous, Animation& animation);
    void finishAnimations();
    void startIdle();
    // Takes the idle animations off, each character back in its pose before them.
    void stopIdle();

    double charPivotX_ = 0.5;
    double charPivotY_ = 0.5;
    Factory inFactory_, outFactory_, idleFactory_;
    std::shared_ptr<Animation> inTemplate_, outTemplate_, idleTemplate_;
    double inStagger_ = 0, outStagger_ = 0, idleStagger_ = 0;
    bool skipSameCharacter_ = false;
    Callback inComplete_, outComplete_, complete_;
    std::optional<ui::BitmapFontTextFormat> textFormat_;
    std::optional<ui::BitmapFontTextFormat> disabledTextFormat_;
    std::string smoothing_ = "bilinear";
    std::shared_ptr<const BitmapFontRegistry> fonts_;

    std::optional<ui::BitmapFontTextFormat> format_;  // the current one
    bool animate_ = true;
    int32_t inCount_ = 0;
    int32_t outCount_ = 0;
    std::shared_ptr<Timeline> inTimeline_;
    std::shared_ptr<Timeline> outTimeline_;
    std::shared_ptr<Timeline> idleTimeline_;
    Images current_;
    Images old_;
    // Their addresses tell this renderer's completion handlers from any other.
    char inTag_ = 0;
    char outTag_ = 0;

    // Shared by every renderer: the line being aligned; it keeps its room between passes.
    static std::vector<Location>& lineBuffer();
};

}  // namespace lumi
