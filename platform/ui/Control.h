#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/event/ScopedConnection.h"
#include "platform/ui/Invalidation.h"
#include "platform/ui/StyleProvider.h"

namespace lumi {
class KeyboardEvent;
}

namespace lumi::ui {

class LayoutData;
class ValidationQueue;

// The base of every control of the UI kit: deferred validation, sizes, state, styles.
//
// Validation: a property change marks a part of the control invalid (invalidate(flag), flags
// in Invalidation.h or any other text) instead of laying it out at once; the stage's
// validation queue later runs the control's draw step once for all the changes of the frame,
// parents before children. The initialize hook runs once, before the first draw. validate()
// draws now. A control off the stage keeps its flags and is drawn once it reaches the stage.
// A change made by the control's own draw step is drawn on the next frame; one made by
// another control's draw in the same pass (never twice per pass).
//
// Sizes: the explicit width is what `width` was set to, in the parent's units; the control's
// own (unscaled) width is that divided by the scale, or else its measured width, clamped by
// the minimum and maximum. width() reports the own width times scaleX, so a mirrored control
// reports a negative width. Setting NaN clears the explicit size; a negative or infinite size
// is refused with a report and the old size kept. Every change of the own size dispatches
// "resize" (not bubbling) once.
//
// Styles: the control's own style provider, else its class's global provider (StyleClass,
// with the class's fallback), applied once after initialize(); a control may opt out of the
// theme's class providers.
//
// Disposal disposes the children, drops the control's listeners, and takes it out of the
// validation queue (and the focus and pop-up managers): nothing of the kit reaches a disposed
// control afterwards, and writing to one has no effect.
class Control : public DisplayObjectContainer {
public:
    static constexpr std::string_view STATE_CHANGE = "stateChange";
    static constexpr std::string_view INITIALIZE = "initialize";
    static constexpr std::string_view CREATION_COMPLETE = "creationComplete";

    Control();
    ~Control() override;

    void invalidate(std::string_view flag = Invalidation::ALL);
    // Without a flag: whether anything is invalid. "all" makes every flag invalid. During the
    // draw step, the flags being drawn.
    bool isInvalid(std::string_view flag = {}) const;
    // Initialises (once) and draws now when anything is invalid.
    void validate();
    // Drops every pending invalidation: no draw follows.
    void forceValid();
    bool isInitialized() const { return initialized_; }
    // Whether the control has been drawn at least once.
    bool isCreated() const { return created_; }

    double width() const override;
    double height() const override;
    void setWidth(double value) override;
    void setHeight(double value) override;
    void setSize(double width, double height);
    // NaN without an explicit size.
    double explicitWidth() const { return explicitWidth_; }
    double explicitHeight() const { return explicitHeight_; }
    bool hasExplicitWidth() const { return !std::isnan(explicitWidth_); }
    bool hasExplicitHeight() const { return !std::isnan(explicitHeight_); }
    // The own, unscaled size.
    double actualWidth() const { return actualWidth_; }
    double actualHeight() const { return actualHeight_; }
    double minWidth() const { return minWidth_; }
    double minHeight() const { return minHeight_; }
    double maxWidth() const { return maxWidth_; }
    double maxHeight() const { return maxHeight_; }
    void setMinWidth(double v);
    void setMinHeight(double v);
    void setMaxWidth(double v);
    void setMaxHeight(double v);

    bool isEnabled() const { return enabled_; }
    virtual void setIsEnabled(bool enabled);
    // The state skins and text styles follow: "enabled" or "disabled" here; buttons and text
    // inputs have their own. A change dispatches "stateChange".
    virtual std::string currentState() const;
    virtual bool isSelected() const { return false; }
    // Whether a touch on the control gives it the focus; the focused control gets the stage's
    // key presses and typed text.
    virtual bool isFocusable() const { return false; }
    virtual void focusedKey(KeyboardEvent&) {}
    virtual void focusedText(const std::string&) {}

    const std::shared_ptr<StyleProvider>& styleProvider() const { return styleProvider_; }
    void setStyleProvider(std::shared_ptr<StyleProvider> provider);
    bool usesThemeStyles() const { return usesThemeStyles_; }
    // Off: no class-wide (theme) provider applies; the control's own still does.
    void setUsesThemeStyles(bool on);
    virtual const StyleClass& styleClass() const { return globalStyles(); }
    static StyleClass& globalStyles();
    std::shared_ptr<StyleProvider> effectiveStyleProvider() const;

    // How the parent's layout places the control; a change lays the parent out again.
    const std::shared_ptr<LayoutData>& layoutData() const { return layoutData_; }
    void setLayoutData(std::shared_ptr<LayoutData> data);
    bool includeInLayout() const { return includeInLayout_; }
    void setIncludeInLayout(bool on);

    // The own rectangle, whatever the children cover.
    Rectangle bounds(const DisplayObject* targetSpace) const override;
    void dispose() override;

protected:
    // Once, before the first draw.
    virtual void initialize() {}
    // Lays out the invalid parts (isInvalid tells which).
    virtual void draw() {}
    // Gives the control the measured size (the explicit size wins; min and max clamp) without
    // invalidating anything; returns whether the own size changed.
    bool saveMeasurements(double measuredWidth, double measuredHeight);
    // Sets the own, unscaled size, optionally without invalidating; dispatches "resize" on a
    // change. Returns whether it changed.
    bool setSizeInternal(double width, double height, bool canInvalidate);
    // True (and nothing should be written) once the control is disposed.
    bool refusesWrites() const { return isDisposed(); }
    void dispatchStateChange() { dispatchEventWith(STATE_CHANGE); }
    // The parent's control, when the parent is one.
    Control* parentControl() const;

private:
    friend class ValidationQueue;

    bool hasFlag(const std::vector<std::string>& flags, std::string_view flag) const;
    void addFlag(std::vector<std::string>& flags, std::string_view flag);
    void enqueue(bool nextFrame);
    void onAddedToStage();
    void applyStyles();
    double scaleDivisorX() const;
    double scaleDivisorY() const;
    bool acceptSize(double value, const char* what) const;

    std::vector<std::string> flags_{std::string(Invalidation::ALL)};
    std::vector<std::string> drawing_;
    std::vector<std::string> delayed_;
    bool validating_ = false;
    bool initialized_ = false;
    bool created_ = false;
    bool enabled_ = true;
    bool usesThemeStyles_ = true;
    bool stylesPending_ = true;
    bool includeInLayout_ = true;
    double explicitWidth_ = std::numeric_limits<double>::quiet_NaN();
    double explicitHeight_ = std::numeric_limits<double>::quiet_NaN();
    double measuredWidth_ = 0;
    double measuredHeight_ = 0;
    double actualWidth_ = 0;
    double actualHeight_ = 0;
    double minWidth_ = 0;
    double minHeight_ = 0;
    double maxWidth_ = std::numeric_limits<double>::infinity();
    double maxHeight_ = std::numeric_limits<double>::infinity();
    std::shared_ptr<StyleProvider> styleProvider_;
    std::shared_ptr<LayoutData> layoutData_;
    ScopedConnection layoutDataChange_;
    std::weak_ptr<ValidationQueue> queue_;
};

// Invalidates every control in the tree from `node` down (the node itself included), so that
// each lays itself out again; used when the stage changes size.
void invalidateAll(DisplayObject& node);

}  // namespace lumi::ui
