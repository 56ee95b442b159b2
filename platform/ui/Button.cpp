/*
 * Turns touches into button states and events, and shows the skin, icon and label that fit the
 * current state. onTouch() follows one touch at a time through touchId_; moving, releasing, a
 * claim by another object, disabling or leaving the stage all change or end that press. State
 * changes go through setBaseState() to refreshState(), which invalidates and notifies, and the
 * next draw() swaps the skin and icon, measures the parts and places them. A long press is timed
 * by a frame listener that exists just while a touch is held, and it suppresses the trigger on
 * release.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/display/EnterFrameEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/ExclusiveTouch.h"
#include "platform/ui/ImageSkin.h"
#include "platform/ui/KitReport.h"

namespace lumi::ui {

StyleClass& Button::globalStyles() {
    static StyleClass styles("Button", nullptr);
    return styles;
}

Button::Button() {
    // All listen to the button itself, so they die with it.
    addEventListener<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& e) { onTouch(e); });
    // Claims are kept per stage, so the listener can be connected only once there is one; it is
    // cut again on removal.
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
        if (Stage* stage = stagePointer()) {
            claims_ = ExclusiveTouch::forStage(*stage)->addEventListener(Event::CHANGE, [this](Event& e) {
                if (auto id = e.data().asInteger()) onClaim(static_cast<int>(*id));
            });
        }
    });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) {
        claims_.disconnect();
        // A press under way is given up without triggering, and the button comes back in the up
        // state.
        dropTouch();
        setBaseState(STATE_UP);
    });
    // Primed with the starting state, so that refreshState() does not announce a change that never
    // happened.
    shownState_ = currentState();
}

Button::~Button() = default;

bool Button::isKnownState(std::string_view state) const {
    return state == STATE_UP || state == STATE_DOWN || state == STATE_HOVER || state == STATE_DISABLED;
}

// Being disabled hides baseState_ without altering it. The result has passed through decorate(),
// so it is to be compared with shownState_ and not with baseState_.
std::string Button::currentState() const { return decorate(isEnabled() ? std::string_view(baseState_) : STATE_DISABLED); }

void Button::refreshState() {
    std::string state = currentState();
    if (state == shownState_) return;
    // Stored before the dispatch, so a listener that leads back here finds nothing changed and
    // causes no second event.
    shownState_ = std::move(state);
    invalidate(Invalidation::STATE);
    dispatchStateChange();
}

void Button::setBaseState(std::string_view state) {
    if (baseState_ == state) return;
    baseState_ = std::string(state);
    refreshState();
}

void Button::setIsEnabled(bool enabled) {
    if (refusesWrites() || enabled == isEnabled()) return;
    if (!enabled) {
        dropTouch();
        // Written directly, because setBaseState() would announce the up state while the button
        // still counts as enabled. It also means that enabling the button again starts from up,
        // not from a stale down.
        baseState_ = STATE_UP;
    }
    Control::setIsEnabled(enabled);
    // Brought in line without a dispatch from here, so the next refreshState() does not report
    // this change again.
    shownState_ = currentState();
}

void Button::setLabel(std::string label) {
    if (refusesWrites() || label == label_) return;
    label_ = std::move(label);
    invalidate(Invalidation::DATA);
}

void Button::setLabelFactory(TextRenderer::Factory factory) {
    if (refusesWrites()) return;
    labelFactory_ = std::move(factory);
    // createLabel() does nothing while a renderer exists, so the old one has to go for the new
    // factory to be used at the next draw.
    if (labelRenderer_) {
        labelRenderer_->removeFromParent(Dispose::Yes);
        labelRenderer_.reset();
    }
    invalidate(Invalidation::STYLES);
}

// Created on first use, so even reading it gives the button a styles set. A label made earlier was
// given null and has to be handed the new set.
const std::shared_ptr<FontStylesSet>& Button::fontStyles() {
    if (!fontStyles_) {
        fontStyles_ = std::make_shared<FontStylesSet>();
        if (labelRenderer_) labelRenderer_->setFontStyles(fontStyles_);
    }
    return fontStyles_;
}

void Button::setFontStyles(std::shared_ptr<FontStylesSet> styles) {
    if (refusesWrites() || styles == fontStyles_) return;
    fontStyles_ = std::move(styles);
    if (labelRenderer_) labelRenderer_->setFontStyles(fontStyles_);
    invalidate(Invalidation::STYLES);
}

void Button::setDefaultSkin(std::shared_ptr<DisplayObject> skin) {
    if (refusesWrites() || skin == defaultSkin_) return;
    // The skin on show stays in currentSkin_ until refreshSkin() takes it off at the next draw.
    // The replaced skin is not disposed here.
    defaultSkin_ = std::move(skin);
    invalidate(Invalidation::SKIN);
}

void Button::setSkinForState(std::string_view state, std::shared_ptr<DisplayObject> skin) {
    if (refusesWrites()) return;
    if (!isKnownState(state)) {
        KitReport::warning("A button has no state \"" + std::string(state) + "\"; its skin is ignored");
        return;
    }
    if (skin) {
        stateSkins_[std::string(state)] = std::move(skin);
    } else {
        // A null skin removes the entry, so that state falls back to the default skin.
        stateSkins_.erase(std::string(state));
    }
    invalidate(Invalidation::SKIN);
}

// Gives just the skin set for this very state; the fallback to the default is made in
// refreshSkin().
std::shared_ptr<DisplayObject> Button::getSkinForState(std::string_view state) const {
    auto it = stateSkins_.find(state);
    return it == stateSkins_.end() ? nullptr : it->second;
}

void Button::setDefaultIcon(std::shared_ptr<DisplayObject> icon) {
    if (refusesWrites() || icon == defaultIcon_) return;
    defaultIcon_ = std::move(icon);
    invalidate(Invalidation::SKIN);
}

void Button::setIconForState(std::string_view state, std::shared_ptr<DisplayObject> icon) {
    if (refusesWrites()) return;
    if (!isKnownState(state)) {
        KitReport::warning("A button has no state \"" + std::string(state) + "\"; its icon is ignored");
        return;
    }
    if (icon) {
        stateIcons_[std::string(state)] = std::move(icon);
    } else {
        // As with skins, null brings the default icon back for that state.
        stateIcons_.erase(std::string(state));
    }
    invalidate(Invalidation::SKIN);
}

std::shared_ptr<DisplayObject> Button::getIconForState(std::string_view state) const {
    auto it = stateIcons_.find(state);
    return it == stateIcons_.end() ? nullptr : it->second;
}

void Button::setPaddingTop(double v) {
    if (refusesWrites() || v == paddingTop_) return;
    paddingTop_ = v;
    invalidate(Invalidation::STYLES);
}
void Button::setPaddingRight(double v) {
    if (refusesWrites() || v == paddingRight_) return;
    paddingRight_ = v;
    invalidate(Invalidation::STYLES);
}
void Button::setPaddingBottom(double v) {
    if (refusesWrites() || v == paddingBottom_) return;
    paddingBottom_ = v;
    invalidate(Invalidation::STYLES);
}
void Button::setPaddingLeft(double v) {
    if (refusesWrites() || v == paddingLeft_) return;
    paddingLeft_ = v;
    invalidate(Invalidation::STYLES);
}
void Button::setPadding(double v) {
    setPaddingTop(v);
    setPaddingRight(v);
    setPaddingBottom(v);
    setPaddingLeft(v);
}
void Button::setHorizontalAlign(HorizontalAlign a) {
    if (refusesWrites() || a == horizontalAlign_) return;
    horizontalAlign_ = a;
    invalidate(Invalidation::STYLES);
}
void Button::setVerticalAlign(VerticalAlign a) {
    if (refusesWrites() || a == verticalAlign_) return;
    verticalAlign_ = a;
    invalidate(Invalidation::STYLES);
}

// NaN, infinite and negative values are refused. 0 is allowed and fires on the first frame of a
// press. onFrame() reads the value every frame, so a change also applies to a press already under
// way.
void Button::setLongPressDuration(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        KitReport::warning("A long press lasts a finite number of seconds of at least 0; the old duration is kept");
        return;
    }
    longPressDuration_ = seconds;
}

// Ends the tracking without touching the state, which the callers set themselves; a touchId_ of -1
// means no touch. longPressed_ is left alone and reset when the next press begins.
void Button::dropTouch() {
    touchId_ = -1;
    touchOver_ = false;
    heldSeconds_ = 0;
    frame_.disconnect();
}

// Another object has claimed the touch this button is following, so the press ends with no
// trigger. A claim that was released (null) or is the button's own changes nothing.
void Button::onClaim(int touchId) {
    if (touchId_ < 0 || touchId != touchId_) return;
    Stage* stage = stagePointer();
    if (!stage) return;
    auto claimant = ExclusiveTouch::forStage(*stage)->getClaim(touchId);
    if (!claimant || claimant.get() == this) return;
    dropTouch();
    setBaseState(STATE_UP);
}

void Button::onTouch(TouchEvent& event) {
    if (!isEnabled()) return;
    // While a touch is followed, others are ignored, including new ones that begin on the button.
    if (touchId_ >= 0) {
        const Touch* tracked = nullptr;
        for (const auto& t : event.touches())
            if (t.id() == touchId_) tracked = &t;
        if (!tracked) return;
        if (tracked->phase() == TouchPhase::Moved) {
            // Dragging off shows the up state but keeps the touch, so dragging back on shows down
            // again.
            touchOver_ = TouchEvent::isOver(this, tracked->global());
            setBaseState(touchOver_ ? STATE_DOWN : STATE_UP);
        } else if (tracked->phase() == TouchPhase::Ended) {
            // Releasing outside the button, or after a long press has fired, does not trigger.
            const bool fire = TouchEvent::isOver(this, tracked->global()) && !longPressed_;
            dropTouch();
            setBaseState(STATE_UP);
            // Last, once the press is cleared and the state is up: a listener may disable, remove
            // or dispose the button and must not find a press still in progress.
            if (fire) trigger();
        }
        return;
    }
    if (auto began = event.getTouch(this, TouchPhase::Began)) {
        if (Stage* stage = stagePointer()) {
            auto claimant = ExclusiveTouch::forStage(*stage)->getClaim(began->id());
            // A touch that already belongs to another object does not start a press.
            if (claimant && claimant.get() != this) return;
        }
        touchId_ = began->id();
        touchOver_ = true;
        longPressed_ = false;
        heldSeconds_ = 0;
        setBaseState(STATE_DOWN);
        if (longPressEnabled_) {
            // Listening just during a press spares idle buttons the work on every frame.
            frame_ = addEventListener<EnterFrameEvent>(Event::ENTER_FRAME, [this](EnterFrameEvent& e) { onFrame(e.passedTime()); });
        }
        return;
    }
    // Reached with no press under way and none beginning, so only hover or up is possible.
    setBaseState(event.getTouch(this, TouchPhase::Hover) ? STATE_HOVER : STATE_UP);
}

void Button::onFrame(double seconds) {
    // Time spent off the button does not count, but what was gathered is kept: with a duration of
    // 0.5, holding 0.3 s, sliding off for a second and coming back leaves 0.2 s to go.
    if (touchId_ < 0 || longPressed_ || !touchOver_) return;
    heldSeconds_ += seconds;
    // A tolerance, so that 30 frames of 1/60 s make the half second they add up to.
    if (heldSeconds_ + 1e-9 < longPressDuration_) return;
    // Set before the dispatch. The touch stays tracked, and this flag is what keeps its release
    // from triggering as well.
    longPressed_ = true;
    frame_.disconnect();
    dispatchEventWith(LONG_PRESS);
}

void Button::trigger() { dispatchEventWith(TRIGGERED); }

// Called from every draw and does its work once. Without a factory, or when the factory returns
// null, the button has no label and the next draw tries again.
void Button::createLabel() {
    if (labelRenderer_) return;
    const TextRenderer::Factory& factory = labelFactory_ ? labelFactory_ : TextRenderer::defaultFactory();
    if (!factory) return;
    labelRenderer_ = factory();
    if (!labelRenderer_) return;
    // sharedFromThis() needs the button to be held by a shared_ptr already, which is why the label
    // is made at draw time and not in the constructor.
    labelRenderer_->setStateContext(std::static_pointer_cast<Control>(sharedFromThis()));
    labelRenderer_->setFontStyles(fontStyles_);
    addChild(labelRenderer_);
}

void Button::refreshSkin() {
    auto wanted = getSkinForState(currentState());
    if (!wanted) wanted = defaultSkin_;
    if (wanted == currentSkin_) return;
    // The skin may have been moved to another parent in the meantime; then it is not this button's
    // to remove.
    if (currentSkin_ && currentSkin_->parentPointer() == this) removeChild(currentSkin_);
    currentSkin_ = wanted;
    if (!currentSkin_) return;
    // A state context already set on the skin is respected.
    if (auto* skin = dynamic_cast<ImageSkin*>(currentSkin_.get()); skin && !skin->stateContext())
        skin->setStateContext(std::static_pointer_cast<Control>(sharedFromThis()));
    // Index 0 keeps the skin behind the icon and the label, whenever it is swapped.
    addChildAt(currentSkin_, 0);
}

void Button::refreshIcon() {
    auto wanted = getIconForState(currentState());
    if (!wanted) wanted = defaultIcon_;
    if (wanted == currentIcon_) return;
    if (currentIcon_ && currentIcon_->parentPointer() == this) removeChild(currentIcon_);
    currentIcon_ = wanted;
    // Directly above the skin when there is one, else at the bottom; either way the label, added
    // before, stays in front.
    if (currentIcon_) addChildAt(currentIcon_, currentSkin_ && currentSkin_->parentPointer() == this ? 1 : 0);
}

// The parts are brought up to date first, then measured, and placed only after saveMeasurements()
// has settled the actual size they are laid out in.
void Button::draw() {
    createLabel();
    if (labelRenderer_) labelRenderer_->setText(label_);
    refreshSkin();
    refreshIcon();

    double skinW = 0, skinH = 0;
    if (currentSkin_) {
        if (auto* control = dynamic_cast<Control*>(currentSkin_.get())) control->validate();
        skinW = std::abs(currentSkin_->width());
        skinH = std::abs(currentSkin_->height());
    }
    double labelW = 0, labelH = 0;
    if (labelRenderer_) {
        // With a fixed width the label is limited before it is measured, so that a wrapping label
        // reports the height it will really take.
        if (hasExplicitWidth()) labelRenderer_->setMaxWidth(std::max(0.0, actualWidth() - paddingLeft_ - paddingRight_));
        const Point size = labelRenderer_->measureText();
        labelW = size.x;
        labelH = size.y;
    }
    double iconW = 0, iconH = 0;
    if (currentIcon_) {
        if (auto* control = dynamic_cast<Control*>(currentIcon_.get())) control->validate();
        iconW = std::abs(currentIcon_->width());
        iconH = std::abs(currentIcon_->height());
    }
    // The largest need wins and nothing is added up, since icon and label share the same room. A
    // skin of 90, a label of 80 and an icon of 32 with paddings of 10 give max(90, 100, 52) = 100.
    saveMeasurements(std::max({skinW, labelW + paddingLeft_ + paddingRight_, iconW + paddingLeft_ + paddingRight_}),
                     std::max({skinH, labelH + paddingTop_ + paddingBottom_, iconH + paddingTop_ + paddingBottom_}));
    if (currentSkin_) {
        currentSkin_->setPosition(0, 0);
        currentSkin_->setWidth(actualWidth());
        currentSkin_->setHeight(actualHeight());
    }
    if (currentIcon_) {
        const double roomW = std::max(0.0, actualWidth() - paddingLeft_ - paddingRight_);
        const double roomH = std::max(0.0, actualHeight() - paddingTop_ - paddingBottom_);
        // The icon is centred in the padded room whatever the alignments say, as these apply to
        // the label. Rounding keeps it on whole coordinates.
        currentIcon_->setPosition(std::round(paddingLeft_ + (roomW - iconW) / 2),
                                  std::round(paddingTop_ + (roomH - iconH) / 2));
    }
    if (labelRenderer_) {
        const double roomW = std::max(0.0, actualWidth() - paddingLeft_ - paddingRight_);
        const double roomH = std::max(0.0, actualHeight() - paddingTop_ - paddingBottom_);
        // The limit is set again from the final size, and validate() makes the label's width and
        // height current before they are read.
        labelRenderer_->setMaxWidth(roomW);
        labelRenderer_->validate();
        const double w = std::min(roomW, std::abs(labelRenderer_->width()));
        const double h = std::abs(labelRenderer_->height());
        // Left, Top and Justify stay at the padding. With a left padding of 10, a room of 180 and
        // a label of 100, Center gives x = 10 + 40 = 50 and Right gives 90.
        double x = paddingLeft_, y = paddingTop_;
        if (horizontalAlign_ == HorizontalAlign::Center) x += (roomW - w) / 2;
        if (horizontalAlign_ == HorizontalAlign::Right) x += roomW - w;
        if (verticalAlign_ == VerticalAlign::Middle) y += (roomH - h) / 2;
        if (verticalAlign_ == VerticalAlign::Bottom) y += roomH - h;
        labelRenderer_->setPosition(std::round(x), std::round(y));
    }
}

}  // namespace lumi::ui

namespace lumi::ui {

// Answers with the button itself and never a child, so touches on the skin, icon or label all
// count as the button's. The area is the full actual rectangle, whatever the skin's shape.
std::shared_ptr<DisplayObject> Button::hitTest(const Point& local) {
    if (!visible() || !touchable() || isDisposed() || !hitTestMask(local)) return nullptr;
    if (!Rectangle{0, 0, actualWidth(), actualHeight()}.contains(local)) return nullptr;
    return sharedFromThis();
}

void Button::dispose() {
    if (isDisposed()) return;
    dropTouch();
    claims_.disconnect();
    // The skins and icons that are not shown now are the button's too.
    std::vector<std::shared_ptr<DisplayObject>> skins;
    if (defaultSkin_) skins.push_back(defaultSkin_);
    for (auto& [state, skin] : stateSkins_) skins.push_back(skin);
    if (defaultIcon_) skins.push_back(defaultIcon_);
    for (auto& [state, icon] : stateIcons_) skins.push_back(icon);
    Control::dispose();
    for (auto& skin : skins) skin->dispose();
    stateSkins_.clear();
    defaultSkin_.reset();
    currentSkin_.reset();
    stateIcons_.clear();
    defaultIcon_.reset();
    currentIcon_.reset();
    labelRenderer_.reset();
}

}  // namespace lumi::ui
