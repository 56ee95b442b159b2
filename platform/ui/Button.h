#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/event/ScopedConnection.h"
#include "platform/ui/Align.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextRenderer.h"

namespace lumi {
class TouchEvent;
}

namespace lumi::ui {

// A push button: states "up", "down", "hover" and "disabled", a skin per state (else the
// default skin) stretched to the button, an icon per state (else the default icon) at its own
// size centred inside the paddings, and a label drawn by a text renderer that `labelFactory`
// makes (else the kit's default renderer), placed inside the paddings by the label's
// alignment. The skin is drawn below the icon, the icon below the label.
//
// Triggering: a touch that begins on the button shows "down"; moving off it shows "up" and the
// touch no longer triggers unless it comes back; ending over it dispatches "triggered" (not
// bubbling) once. A hovering mouse shows "hover". A disabled button shows "disabled" and
// ignores touches. A touch that another control claims (a scroller dragging) is dropped: "up",
// no trigger.
//
// Long press, when enabled: a touch held on the button for `longPressDuration` seconds of
// frame time (default 0.5) dispatches "longPress" once; its release then triggers nothing, so
// the next press is a new one.
class Button : public Control {
public:
    static constexpr std::string_view STATE_UP = "up";
    static constexpr std::string_view STATE_DOWN = "down";
    static constexpr std::string_view STATE_HOVER = "hover";
    static constexpr std::string_view STATE_DISABLED = "disabled";
    static constexpr std::string_view TRIGGERED = "triggered";
    static constexpr std::string_view LONG_PRESS = "longPress";

    Button();
    ~Button() override;

    std::string currentState() const override;

    const std::string& label() const { return label_; }
    void setLabel(std::string label);
    const TextRenderer::Factory& labelFactory() const { return labelFactory_; }
    void setLabelFactory(TextRenderer::Factory factory);
    const std::shared_ptr<TextRenderer>& labelTextRenderer() const { return labelRenderer_; }
    // The label's styles by state; made on first use. Setting them hands them to the label
    // (none: made afresh on the next use).
    const std::shared_ptr<FontStylesSet>& fontStyles();
    void setFontStyles(std::shared_ptr<FontStylesSet> styles);

    // A shown image skin without a state context of its own follows this button's state.
    const std::shared_ptr<DisplayObject>& defaultSkin() const { return defaultSkin_; }
    void setDefaultSkin(std::shared_ptr<DisplayObject> skin);
    // A state without a skin of its own shows the default skin. An unknown state name is
    // ignored with a warning.
    void setSkinForState(std::string_view state, std::shared_ptr<DisplayObject> skin);
    std::shared_ptr<DisplayObject> getSkinForState(std::string_view state) const;
    // The skin shown now.
    const std::shared_ptr<DisplayObject>& currentSkin() const { return currentSkin_; }

    // Icons follow the states as skins do.
    const std::shared_ptr<DisplayObject>& defaultIcon() const { return defaultIcon_; }
    void setDefaultIcon(std::shared_ptr<DisplayObject> icon);
    void setIconForState(std::string_view state, std::shared_ptr<DisplayObject> icon);
    std::shared_ptr<DisplayObject> getIconForState(std::string_view state) const;
    const std::shared_ptr<DisplayObject>& currentIcon() const { return currentIcon_; }

    double paddingTop() const { return paddingTop_; }
    double paddingRight() const { return paddingRight_; }
    double paddingBottom() const { return paddingBottom_; }
    double paddingLeft() const { return paddingLeft_; }
    void setPaddingTop(double v);
    void setPaddingRight(double v);
    void setPaddingBottom(double v);
    void setPaddingLeft(double v);
    void setPadding(double v);
    HorizontalAlign horizontalAlign() const { return horizontalAlign_; }
    void setHorizontalAlign(HorizontalAlign a);
    VerticalAlign verticalAlign() const { return verticalAlign_; }
    void setVerticalAlign(VerticalAlign a);

    bool isLongPressEnabled() const { return longPressEnabled_; }
    void setIsLongPressEnabled(bool on) { longPressEnabled_ = on; }
    double longPressDuration() const { return longPressDuration_; }
    // Seconds of frame time; a negative or non-finite duration is refused with a warning.
    void setLongPressDuration(double seconds);

    void setIsEnabled(bool enabled) override;
    // The skins and icons not shown at the time are disposed with the button too.
    void dispose() override;
    // The button itself wherever its rectangle is hit: its skin and label take no touches of
    // their own, so swapping the skin under a finger never loses the touch.
    std::shared_ptr<DisplayObject> hitTest(const Point& local) override;

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

    // Whether the state name is one of this kind of button's states.
    virtual bool isKnownState(std::string_view state) const;

protected:
    void draw() override;
    // A trigger: dispatches "triggered". A toggle flips its selection first.
    virtual void trigger();
    // The state name for a base state ("up", "down", ...): a selected toggle adds
    // "AndSelected".
    virtual std::string decorate(std::string_view baseState) const { return std::string(baseState); }
    void refreshState();

private:
    void onTouch(TouchEvent& event);
    void onFrame(double seconds);
    void onClaim(int touchId);
    void setBaseState(std::string_view state);
    void dropTouch();
    void createLabel();
    void refreshSkin();
    void refreshIcon();

    std::string baseState_{STATE_UP};
    std::string shownState_;
    std::string label_;
    TextRenderer::Factory labelFactory_;
    std::shared_ptr<TextRenderer> labelRenderer_;
    std::shared_ptr<FontStylesSet> fontStyles_;
    std::shared_ptr<DisplayObject> defaultSkin_;
    std::map<std::string, std::shared_ptr<DisplayObject>, std::less<>> stateSkins_;
    std::shared_ptr<DisplayObject> currentSkin_;
    std::shared_ptr<DisplayObject> defaultIcon_;
    std::map<std::string, std::shared_ptr<DisplayObject>, std::less<>> stateIcons_;
    std::shared_ptr<DisplayObject> currentIcon_;
    double paddingTop_ = 0, paddingRight_ = 0, paddingBottom_ = 0, paddingLeft_ = 0;
    HorizontalAlign horizontalAlign_ = HorizontalAlign::Center;
    VerticalAlign verticalAlign_ = VerticalAlign::Middle;
    bool longPressEnabled_ = false;
    double longPressDuration_ = 0.5;
    int touchId_ = -1;
    bool touchOver_ = false;
    bool longPressed_ = false;
    double heldSeconds_ = 0;
    ScopedConnection frame_;
    ScopedConnection claims_;
};

}  // namespace lumi::ui
