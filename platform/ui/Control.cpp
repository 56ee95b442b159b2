/*
 * Runs deferred drawing on three flag lists: invalidate() collects names in flags_, validate()
 * moves them to drawing_ for the length of draw(), and names raised meanwhile wait in delayed_
 * until they become flags_ again. Setters store their value and then invalidate, which puts the
 * control in its stage's ValidationQueue; off the stage the flags wait for onAddedToStage().
 * Explicit sizes are kept in the parent's units and actual sizes unscaled; both end in
 * setSizeInternal(), which stores the actual size and dispatches the resize event.
 */
#include "platform/ui/Control.h"

#include <algorithm>
#include <sstream>

#include "platform/display/Stage.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/KitReport.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/PopUpManager.h"
#include "platform/ui/ValidationQueue.h"

namespace lumi::ui {

StyleClass& Control::globalStyles() {
    static StyleClass styles("Control", nullptr);
    return styles;
}

Control::Control() {
    // Listens to itself, so the listener dies with it.
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { onAddedToStage(); });
}

Control::~Control() {
    if (auto q = queue_.lock()) q->remove(this);
}

// A stored "all" matches whatever is asked, but not the reverse: {"all"} answers true for "size",
// while {"size"} answers false for "all".
bool Control::hasFlag(const std::vector<std::string>& flags, std::string_view flag) const {
    for (const auto& f : flags)
        if (f == flag || f == Invalidation::ALL) return true;
    return false;
}

void Control::addFlag(std::vector<std::string>& flags, std::string_view flag) {
    if (flag.empty()) flag = Invalidation::ALL;
    for (const auto& f : flags)
        if (f == flag) return;
    flags.emplace_back(flag);
}

void Control::invalidate(std::string_view flag) {
    if (isDisposed()) return;
    if (validating_) {
        // Changed by its own draw: drawn again on the next frame, never in a loop.
        addFlag(delayed_, flag);
        enqueue(true);
        return;
    }
    addFlag(flags_, flag);
    enqueue(false);
}

void Control::enqueue(bool nextFrame) {
    Stage* stage = stagePointer();
    if (!stage) return;  // drawn once it reaches the stage
    auto queue = ValidationQueue::forStage(*stage);
    // Held weakly, so that the destructor and dispose() can leave this queue without the control
    // keeping it alive.
    queue_ = queue;
    if (nextFrame) {
        queue->addNextFrame(*this);
    } else {
        queue->add(*this);
    }
}

void Control::onAddedToStage() {
    // The stage's focus manager hears touches from the moment a focusable control is there.
    if (isFocusable())
        if (Stage* stage = stagePointer()) FocusManager::forStage(*stage);
    // flags_ starts out holding "all", so a new control is queued the first time it reaches a
    // stage.
    if (!flags_.empty() || !delayed_.empty()) enqueue(false);
}

bool Control::isInvalid(std::string_view flag) const {
    // validate() has emptied flags_ by the time draw() runs, so a draw step asking what to lay out
    // must be answered from drawing_.
    const auto& flags = validating_ ? drawing_ : flags_;
    if (flag.empty()) return !flags.empty();
    return hasFlag(flags, flag);
}

void Control::validate() {
    if (isDisposed() || validating_) return;
    if (!initialized_) {
        // Set before the hook runs, so a validate() call from inside initialize() does not
        // initialise twice.
        initialized_ = true;
        initialize();
        if (isDisposed()) return;
        dispatchEventWith(INITIALIZE);
    }
    // Styles go in before flags_ is tested and while validating_ is still false, so what the
    // provider's setters invalidate joins this draw instead of waiting a frame.
    if (stylesPending_) {
        stylesPending_ = false;
        applyStyles();
    }
    if (flags_.empty()) return;
    // Keeps a shared control alive to the end of this method, even if draw() or a listener drops
    // the last outside reference.
    auto keep = weak_from_this().lock();
    validating_ = true;
    drawing_.swap(flags_);
    flags_.clear();
    {
        // A draw step that throws (an exhausted texture memory) leaves the control able to
        // draw again.
        struct EndDraw {
            Control& c;
            ~EndDraw() {
                c.validating_ = false;
                c.drawing_.clear();
            }
        } end{*this};
        draw();
    }
    // flags_ is empty here, since invalidations during the draw went to delayed_, so the swap
    // loses nothing.
    if (!delayed_.empty()) {
        flags_.swap(delayed_);
        delayed_.clear();
    }
    if (!created_ && !isDisposed()) {
        created_ = true;
        dispatchEventWith(CREATION_COMPLETE);
    }
}

// Pending styles are not dropped: the next validate() still applies them, and they may raise flags
// again.
void Control::forceValid() {
    flags_.clear();
    delayed_.clear();
}

void Control::applyStyles() {
    if (auto provider = effectiveStyleProvider()) provider->applyStyles(*this);
}

std::shared_ptr<StyleProvider> Control::effectiveStyleProvider() const {
    if (styleProvider_) return styleProvider_;
    if (!usesThemeStyles_) return nullptr;
    return styleClass().resolve();
}

// Compares pointers only: setting the same provider object again does not reapply its styles.
void Control::setStyleProvider(std::shared_ptr<StyleProvider> provider) {
    if (refusesWrites() || provider == styleProvider_) return;
    styleProvider_ = std::move(provider);
    stylesPending_ = true;
    invalidate(Invalidation::STYLES);
}

void Control::setUsesThemeStyles(bool on) {
    if (refusesWrites() || on == usesThemeStyles_) return;
    usesThemeStyles_ = on;
    stylesPending_ = true;
    invalidate(Invalidation::STYLES);
}

// The sign is dropped and an unusable scale counts as 1, so dividing by it is always defined: -2
// gives 2, 0 gives 1.
double Control::scaleDivisorX() const {
    const double s = std::abs(scaleX());
    return s > 0 && std::isfinite(s) ? s : 1;
}

double Control::scaleDivisorY() const {
    const double s = std::abs(scaleY());
    return s > 0 && std::isfinite(s) ? s : 1;
}

double Control::width() const { return actualWidth_ * scaleX(); }
double Control::height() const { return actualHeight_ * scaleY(); }

bool Control::acceptSize(double value, const char* what) const {
    if (std::isfinite(value) && value >= 0) return true;
    std::ostringstream message;
    message << "A " << what << " must be a finite number of at least 0; " << value << " is refused, the old size kept";
    KitReport::warning(message.str());
    return false;
}

void Control::setWidth(double value) {
    if (refusesWrites()) return;
    if (std::isnan(value)) {
        if (!hasExplicitWidth()) return;
        // The actual width stays as it was until saveMeasurements() next replaces it with the
        // clamped measured width.
        explicitWidth_ = value;
        invalidate(Invalidation::SIZE);
        return;
    }
    if (!acceptSize(value, "width")) return;
    if (value == explicitWidth_) return;
    explicitWidth_ = value;
    // A width of 200 at scaleX 2 makes the actual width 100. If it was 100 already,
    // setSizeInternal() returns false without invalidating, so that is done here, because the size
    // is now explicit rather than measured.
    if (!setSizeInternal(value / scaleDivisorX(), actualHeight_, true)) invalidate(Invalidation::SIZE);
}

void Control::setHeight(double value) {
    if (refusesWrites()) return;
    if (std::isnan(value)) {
        if (!hasExplicitHeight()) return;
        explicitHeight_ = value;
        invalidate(Invalidation::SIZE);
        return;
    }
    if (!acceptSize(value, "height")) return;
    if (value == explicitHeight_) return;
    explicitHeight_ = value;
    if (!setSizeInternal(actualWidth_, value / scaleDivisorY(), true)) invalidate(Invalidation::SIZE);
}

void Control::setSize(double width, double height) {
    setWidth(width);
    setHeight(height);
}

void Control::setMinWidth(double v) {
    if (refusesWrites() || !acceptSize(v, "minimum width") || v == minWidth_) return;
    minWidth_ = v;
    invalidate(Invalidation::SIZE);
}
void Control::setMinHeight(double v) {
    if (refusesWrites() || !acceptSize(v, "minimum height") || v == minHeight_) return;
    minHeight_ = v;
    invalidate(Invalidation::SIZE);
}
void Control::setMaxWidth(double v) {
    // Infinity must pass, being the default that means no limit, so acceptSize() is not used; NaN
    // and negative values are ignored without a warning.
    if (refusesWrites() || std::isnan(v) || v < 0 || v == maxWidth_) return;
    maxWidth_ = v;
    invalidate(Invalidation::SIZE);
}
void Control::setMaxHeight(double v) {
    if (refusesWrites() || std::isnan(v) || v < 0 || v == maxHeight_) return;
    maxHeight_ = v;
    invalidate(Invalidation::SIZE);
}

bool Control::saveMeasurements(double measuredWidth, double measuredHeight) {
    measuredWidth_ = std::isfinite(measuredWidth) ? std::max(0.0, measuredWidth) : 0;
    measuredHeight_ = std::isfinite(measuredHeight) ? std::max(0.0, measuredHeight) : 0;
    // Explicit sizes are not clamped. The upper bound is raised to the minimum because std::clamp
    // needs ordered bounds, so the minimum wins a conflict: minimum 50, maximum 30 and measured 40
    // give 50.
    double w = hasExplicitWidth() ? explicitWidth_ / scaleDivisorX()
                                  : std::clamp(measuredWidth_, minWidth_, std::max(minWidth_, maxWidth_));
    double h = hasExplicitHeight() ? explicitHeight_ / scaleDivisorY()
                                   : std::clamp(measuredHeight_, minHeight_, std::max(minHeight_, maxHeight_));
    // Invalidating from inside a draw step would land in delayed_ and cause another draw on the
    // next frame.
    return setSizeInternal(w, h, false);
}

// An unusable dimension falls back to its current value on its own, so the other one can still
// change. Both are stored before the event, so listeners see the complete new size.
bool Control::setSizeInternal(double width, double height, bool canInvalidate) {
    if (!std::isfinite(width) || width < 0) width = actualWidth_;
    if (!std::isfinite(height) || height < 0) height = actualHeight_;
    if (width == actualWidth_ && height == actualHeight_) return false;
    actualWidth_ = width;
    actualHeight_ = height;
    if (canInvalidate) invalidate(Invalidation::SIZE);
    dispatchEventWith(Event::RESIZE);
    return true;
}

void Control::setIsEnabled(bool enabled) {
    if (refusesWrites() || enabled == enabled_) return;
    enabled_ = enabled;
    invalidate(Invalidation::STATE);
    dispatchStateChange();
}

std::string Control::currentState() const { return enabled_ ? "enabled" : "disabled"; }

void Control::setLayoutData(std::shared_ptr<LayoutData> data) {
    if (refusesWrites() || data == layoutData_) return;
    // Without this the old data would go on invalidating the parent, notably when the new data is
    // null and nothing replaces the connection.
    layoutDataChange_.disconnect();
    layoutData_ = std::move(data);
    if (layoutData_) {
        layoutDataChange_ = layoutData_->addEventListener(Event::CHANGE, [this](Event&) {
            // The parent is looked up when the change happens, so a control that has moved
            // notifies its present parent.
            if (Control* parent = parentControl()) parent->invalidate(Invalidation::LAYOUT);
        });
    }
    if (Control* parent = parentControl()) parent->invalidate(Invalidation::LAYOUT);
}

void Control::setIncludeInLayout(bool on) {
    if (refusesWrites() || on == includeInLayout_) return;
    includeInLayout_ = on;
    if (Control* parent = parentControl()) parent->invalidate(Invalidation::LAYOUT);
}

Control* Control::parentControl() const { return dynamic_cast<Control*>(parentPointer()); }

Rectangle Control::bounds(const DisplayObject* targetSpace) const {
    // The rectangle is in the control's own unscaled units, because the matrix does the conversion
    // to the target space.
    return transformationMatrixTo(targetSpace).transformBounds({0, 0, actualWidth_, actualHeight_});
}

void Control::dispose() {
    if (isDisposed()) return;
    if (auto q = queue_.lock()) q->remove(this);
    queue_.reset();
    FocusManager::forget(this);
    PopUpManager::forget(this);
    layoutDataChange_.disconnect();
    forceValid();
    DisplayObjectContainer::dispose();
}

// Descends through plain containers too, so controls nested below a container that is not a
// control are still reached.
void invalidateAll(DisplayObject& node) {
    if (auto* control = dynamic_cast<Control*>(&node)) control->invalidate(Invalidation::ALL);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&node)) {
        // A copy: invalidating never changes the tree, but stay safe against listeners.
        const auto children = container->children();
        for (const auto& child : children) invalidateAll(*child);
    }
}

}  // namespace lumi::ui
