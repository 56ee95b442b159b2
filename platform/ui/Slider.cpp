/*
 * Turns touches along a track into a value and the value back into a thumb position. A touch goes
 * through onTouch and valueAt to setValue, the one place that stores the value and dispatches the
 * change; its invalidation leads to draw, which places the thumb by the reverse of valueAt's
 * mapping. Both directions must therefore agree on the thumb's size and on which end is the
 * minimum.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/display/TouchEvent.h"
#include "platform/ui/KitReport.h"

namespace lumi::ui {

StyleClass& Slider::globalStyles() {
    static StyleClass styles("Slider", nullptr);
    return styles;
}

Slider::Slider() {
    addEventListener<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& e) { onTouch(e); });
}

double Slider::normalised(double v) const {
    // The bounds are sorted because the minimum may lie above the maximum, and std::clamp needs
    // them in order.
    double lo = std::min(minimum_, maximum_), hi = std::max(minimum_, maximum_);
    v = std::clamp(v, lo, hi);
    // Steps count from the lower bound, and the second clamp catches rounding past the upper one:
    // from 0 to 10 with step 4, 9 gives 8, while 10 rounds to 12 and comes back to 10.
    if (step_ > 0) v = std::clamp(lo + std::round((v - lo) / step_) * step_, lo, hi);
    return v;
}

void Slider::setMinimum(double v) {
    if (refusesWrites() || !std::isfinite(v) || v == minimum_) return;
    minimum_ = v;
    // Writing the value again brings it into the new range, with a change event if it moved. The
    // invalidation below is still needed, since an unchanged value now sits elsewhere on the
    // track.
    setValue(value_);
    invalidate(Invalidation::DATA);
}
void Slider::setMaximum(double v) {
    if (refusesWrites() || !std::isfinite(v) || v == maximum_) return;
    maximum_ = v;
    setValue(value_);
    invalidate(Invalidation::DATA);
}
void Slider::setStep(double v) {
    if (refusesWrites() || !std::isfinite(v) || v < 0) return;
    step_ = v;
    setValue(value_);
}

void Slider::setValue(double v) {
    if (refusesWrites()) return;
    if (std::isnan(v)) {
        KitReport::warning("A slider's value must be a number; NaN is refused");
        return;
    }
    // Comparing after clamping and snapping keeps a drag within one step silent. Infinite values
    // end at a bound.
    v = normalised(v);
    if (v == value_) return;
    value_ = v;
    invalidate(Invalidation::DATA);
    dispatchEventWith(Event::CHANGE);
}

void Slider::setDirection(Direction d) {
    if (refusesWrites() || d == direction_) return;
    direction_ = d;
    invalidate(Invalidation::LAYOUT);
}

void Slider::setSkin(std::shared_ptr<DisplayObject>& field, std::shared_ptr<DisplayObject> skin) {
    if (refusesWrites() || skin == field) return;
    if (field && field->parentPointer() == this) removeChild(field);
    field = std::move(skin);
    if (field) addChild(field);
    // The track goes to the bottom whichever skin was set last, so the thumb stays drawn above it.
    if (track_ && track_->parentPointer() == this) setChildIndex(track_, 0);
    invalidate(Invalidation::SKIN);
}

void Slider::setThumbSkin(std::shared_ptr<DisplayObject> skin) { setSkin(thumb_, std::move(skin)); }
void Slider::setTrackSkin(std::shared_ptr<DisplayObject> skin) { setSkin(track_, std::move(skin)); }

std::shared_ptr<DisplayObject> Slider::hitTest(const Point& local) {
    if (!visible() || !touchable() || isDisposed() || !hitTestMask(local)) return nullptr;
    if (!Rectangle{0, 0, actualWidth(), actualHeight()}.contains(local)) return nullptr;
    return sharedFromThis();
}

double Slider::valueAt(const Point& local) const {
    const bool horizontal = direction_ == Direction::Horizontal;
    const double thumbSize = thumb_ ? std::abs(horizontal ? thumb_->width() : thumb_->height()) : 0;
    // The thumb's near edge travels the length less the thumb: with length 200, thumb 20 and grab
    // offset 10, a touch at 100 gives 90 / 180, halfway. Without room the minimum is returned,
    // which avoids dividing by zero.
    const double room = (horizontal ? actualWidth() : actualHeight()) - thumbSize;
    if (room <= 0) return minimum_;
    const double at = (horizontal ? local.x : local.y) - grabOffset_;
    double ratio = std::clamp(at / room, 0.0, 1.0);
    if (!horizontal) ratio = 1 - ratio;  // a vertical slider grows upwards
    return minimum_ + ratio * (maximum_ - minimum_);
}

void Slider::onTouch(TouchEvent& e) {
    if (!isEnabled()) return;
    // One touch is followed at a time, by its id; -1 means none, and other fingers are ignored
    // until it ends.
    if (touchId_ < 0) {
        auto began = e.getTouch(this, TouchPhase::Began);
        if (!began) return;
        touchId_ = began->id();
        const Point local = began->location(this);
        const bool horizontal = direction_ == Direction::Horizontal;
        const double thumbSize = thumb_ ? std::abs(horizontal ? thumb_->width() : thumb_->height()) : 0;
        const double thumbAt = thumb_ ? (horizontal ? thumb_->x() : thumb_->y()) : 0;
        const double p = horizontal ? local.x : local.y;
        // On the thumb it is dragged from where it was taken; on the track it jumps there.
        grabOffset_ = thumb_ && p >= thumbAt && p <= thumbAt + thumbSize ? p - thumbAt : thumbSize / 2;
        setValue(valueAt(local));
        return;
    }
    for (const auto& t : e.touches()) {
        if (t.id() != touchId_) continue;
        if (t.phase() == TouchPhase::Moved) setValue(valueAt(t.location(this)));
        if (t.phase() == TouchPhase::Ended) touchId_ = -1;
    }
}

void Slider::draw() {
    const bool horizontal = direction_ == Direction::Horizontal;
    const double trackW = track_ ? std::abs(track_->width()) : 0, trackH = track_ ? std::abs(track_->height()) : 0;
    const double thumbW = thumb_ ? std::abs(thumb_->width()) : 0, thumbH = thumb_ ? std::abs(thumb_->height()) : 0;
    saveMeasurements(horizontal ? std::max(trackW, thumbW) : std::max(trackW, thumbW),
                     horizontal ? std::max(trackH, thumbH) : std::max(trackH, thumbH));
    if (track_) {
        if (horizontal) {
            track_->setWidth(actualWidth());
            track_->setPosition(0, (actualHeight() - std::abs(track_->height())) / 2);
        } else {
            track_->setHeight(actualHeight());
            track_->setPosition((actualWidth() - std::abs(track_->width())) / 2, 0);
        }
    }
    if (thumb_) {
        const double range = maximum_ - minimum_;
        // An empty range counts as ratio 0. Vertically, 2.5 of 0 to 10 flips to 0.75, so a thumb
        // of 20 in a height of 120 sits at y 75.
        double ratio = range != 0 ? (value_ - minimum_) / range : 0;
        if (!horizontal) ratio = 1 - ratio;
        if (horizontal) {
            thumb_->setPosition(ratio * (actualWidth() - thumbW), (actualHeight() - thumbH) / 2);
        } else {
            thumb_->setPosition((actualWidth() - thumbW) / 2, ratio * (actualHeight() - thumbH));
        }
    }
}

}  // namespace lumi::ui
