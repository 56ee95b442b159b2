/*
 * Runs a scroll bar made of a track, a thumb and optional step buttons. Setters, button presses,
 * track taps and thumb drags all end in changeValue(), which clamps, invalidates and dispatches
 * "change". draw() rebuilds the parts if a factory changed, measures them, then places them. It
 * also stores the track's start and length and the thumb's length, which the touch handlers use to
 * turn a finger position back into a value, so input follows the last layout drawn.
 */
#include "platform/ui/ScrollBar.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/ui/Button.h"
#include "platform/ui/KitReport.h"

namespace lumi::ui {
namespace {

// The plain parts' size when nothing else gives one.
constexpr double PLAIN_PART_SIZE = 10;

}  // namespace

StyleClass& ScrollBar::globalStyles() {
    static StyleClass styles("ScrollBar", nullptr);
    return styles;
}

ScrollBar::ScrollBar() = default;
ScrollBar::~ScrollBar() = default;

// A null skin becomes an empty factory. For the thumb and track that means the plain grey part;
// for the two step buttons it means no button at all.
std::shared_ptr<ScrollBar> ScrollBar::withPlainButtons(std::shared_ptr<DisplayObject> thumbSkin,
                                                       std::shared_ptr<DisplayObject> trackSkin,
                                                       std::shared_ptr<DisplayObject> decrementSkin,
                                                       std::shared_ptr<DisplayObject> incrementSkin) {
    auto plain = [](std::shared_ptr<DisplayObject> skin) -> ButtonFactory {
        if (!skin) return {};
        return [skin] {
            auto button = std::make_shared<Button>();
            button->setUsesThemeStyles(false);
            button->setDefaultSkin(skin);
            return button;
        };
    };
    auto bar = std::make_shared<ScrollBar>();
    bar->setThumbFactory(plain(std::move(thumbSkin)));
    bar->setMinimumTrackFactory(plain(std::move(trackSkin)));
    bar->setDecrementButtonFactory(plain(std::move(decrementSkin)));
    bar->setIncrementButtonFactory(plain(std::move(incrementSkin)));
    return bar;
}

// Gatekeeper of the numeric setters: false means leave the state alone. Only a non-finite number
// is reported; a bar that refuses writes says nothing.
bool ScrollBar::accept(double v, const char* what) const {
    if (refusesWrites()) return false;
    if (std::isfinite(v)) return true;
    std::ostringstream message;
    message << "A scroll bar's " << what << " must be a finite number; " << v << " is refused";
    KitReport::warning(message.str());
    return false;
}

void ScrollBar::setDirection(Direction direction) {
    if (refusesWrites() || direction == direction_) return;
    direction_ = direction;
    invalidate(Invalidation::LAYOUT);
}

void ScrollBar::setMinimum(double v) {
    if (!accept(v, "minimum") || v == minimum_) return;
    minimum_ = v;
    // Puts the current value through the new limits. With a value of 80, lowering the maximum from
    // 100 to 50 in setMaximum() moves it to 50 and dispatches "change"; a value still inside the
    // range stays silent.
    changeValue(value_);
    invalidate(Invalidation::DATA);
}

void ScrollBar::setMaximum(double v) {
    if (!accept(v, "maximum") || v == maximum_) return;
    maximum_ = v;
    changeValue(value_);
    invalidate(Invalidation::DATA);
}

void ScrollBar::setValue(double v) {
    if (!accept(v, "value")) return;
    changeValue(v);
}

void ScrollBar::setPage(double v) {
    // Compares the clamped number, so a negative page on a bar whose page is already 0 causes no
    // redraw.
    if (!accept(v, "page") || std::max(0.0, v) == page_) return;
    page_ = std::max(0.0, v);
    invalidate(Invalidation::DATA);
}

void ScrollBar::setStep(double v) {
    if (!accept(v, "step")) return;
    // The step has no part in the layout, so nothing is invalidated.
    step_ = std::max(0.0, v);
}

// Clamping comes before the comparison, so pressing a step button at the end of the range
// dispatches nothing. The value is stored before the event, and a listener reads the new one.
void ScrollBar::changeValue(double v) {
    v = std::clamp(v, minimum(), maximum());
    if (v == value_) return;
    value_ = v;
    invalidate(Invalidation::DATA);
    dispatchEventWith(Event::CHANGE);
}

void ScrollBar::setThumbFactory(ButtonFactory factory) {
    if (refusesWrites()) return;
    thumbFactory_ = std::move(factory);
    // One flag serves all four parts: changing any factory makes the next draw rebuild the whole
    // set.
    partsStale_ = true;
    invalidate(Invalidation::SKIN);
}

void ScrollBar::setMinimumTrackFactory(ButtonFactory factory) {
    if (refusesWrites()) return;
    trackFactory_ = std::move(factory);
    partsStale_ = true;
    invalidate(Invalidation::SKIN);
}

void ScrollBar::setDecrementButtonFactory(ButtonFactory factory) {
    if (refusesWrites()) return;
    decrementFactory_ = std::move(factory);
    partsStale_ = true;
    invalidate(Invalidation::SKIN);
}

void ScrollBar::setIncrementButtonFactory(ButtonFactory factory) {
    if (refusesWrites()) return;
    incrementFactory_ = std::move(factory);
    partsStale_ = true;
    invalidate(Invalidation::SKIN);
}

// Returns null when the factory gives nothing and no plain default is wanted; the layout then
// counts that part as having no length or thickness.
std::shared_ptr<Button> ScrollBar::makePart(const ButtonFactory& factory, bool plainDefault, uint32_t color) {
    std::shared_ptr<Button> part;
    if (factory) UncaughtErrors::runGuarded([&] { part = factory(); });
    if (!part && plainDefault) {
        part = std::make_shared<Button>();
        part->setDefaultSkin(std::make_shared<Quad>(PLAIN_PART_SIZE, PLAIN_PART_SIZE, color));
    }
    if (part) addChild(part);
    return part;
}

void ScrollBar::removeParts() {
    // The listeners go first, so none of them can be called for a part that is being taken apart.
    partListeners_.clear();
    for (auto* part : {&track_, &thumb_, &decrement_, &increment_}) {
        if (*part) (*part)->removeFromParent(Dispose::Yes);
        part->reset();
    }
    // The thumb being dragged is gone, so its touch must not steer the new one.
    thumbTouch_ = -1;
}

void ScrollBar::createParts() {
    partsStale_ = false;
    removeParts();
    // Parts are added in drawing order: the thumb comes last and lies over the track, where it can
    // be touched.
    track_ = makePart(trackFactory_, true, 0x404040);
    decrement_ = makePart(decrementFactory_, false, 0);
    increment_ = makePart(incrementFactory_, false, 0);
    thumb_ = makePart(thumbFactory_, true, 0x909090);
    if (thumb_) {
        thumb_->validate();
        // Taken while the thumb is new, before draw() stretches it. Read later it would give the
        // laid-out length, and the thumb could not shrink back below that.
        thumbNaturalLength_ = std::abs(direction_ == Direction::Horizontal ? thumb_->width() : thumb_->height());
        partListeners_.emplace_back(
            thumb_->addEventListener<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& e) { onThumbTouch(e); }));
    }
    if (track_) {
        partListeners_.emplace_back(
            track_->addEventListener<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& e) { onTrackTouch(e); }));
    }
    if (decrement_) {
        partListeners_.emplace_back(
            decrement_->addEventListener(Button::TRIGGERED, [this](Event&) { changeValue(value_ - step_); }));
    }
    if (increment_) {
        partListeners_.emplace_back(
            increment_->addEventListener(Button::TRIGGERED, [this](Event&) { changeValue(value_ + step_); }));
    }
}

void ScrollBar::onThumbTouch(TouchEvent& event) {
    if (!isEnabled() || !thumb_) return;
    if (thumbTouch_ < 0) {
        auto began = event.getTouch(thumb_.get(), TouchPhase::Began);
        if (!began) return;
        thumbTouch_ = began->id();
        // Remembers how far into the thumb the finger landed, so the thumb does not jump to put
        // its start under the finger on the first move.
        thumbGrip_ = along(began->location(this)) - along({thumb_->x(), thumb_->y()});
        return;
    }
    const Touch* touch = nullptr;
    for (const auto& t : event.touches())
        if (t.id() == thumbTouch_) touch = &t;
    if (!touch) return;
    if (touch->phase() == TouchPhase::Ended) {
        thumbTouch_ = -1;
        return;
    }
    if (touch->phase() != TouchPhase::Moved) return;
    const double travel = trackLength_ - thumbLength_;
    // A thumb that fills the track has nowhere to go, and the division below would be by zero.
    if (!(travel > 0)) return;
    // With the track starting at 10, a travel of 80 and a grip of 5, a finger at 55 gives 40, half
    // the travel, so a range of 0 to 100 yields 50. The clamp lets the finger run past the ends.
    const double at = std::clamp(along(touch->location(this)) - thumbGrip_ - trackStart_, 0.0, travel);
    changeValue(minimum() + at / travel * (maximum() - minimum()));
}

// Moves one page towards the touch. A touch level with the thumb changes nothing, and neither does
// one on a bar whose page is 0.
void ScrollBar::onTrackTouch(TouchEvent& event) {
    if (!isEnabled() || !thumb_) return;
    auto began = event.getTouch(track_.get(), TouchPhase::Began);
    if (!began) return;
    const double at = along(began->location(this));
    const double thumbAt = along({thumb_->x(), thumb_->y()});
    if (at < thumbAt) {
        changeValue(value_ - page_);
    } else if (at > thumbAt + thumbLength_) {
        changeValue(value_ + page_);
    }
}

void ScrollBar::draw() {
    if (partsStale_) createParts();
    const bool horizontal = direction_ == Direction::Horizontal;
    auto length = [&](const std::shared_ptr<Button>& b) {
        if (!b) return 0.0;
        b->validate();
        return std::abs(horizontal ? b->width() : b->height());
    };
    auto thickness = [&](const std::shared_ptr<Button>& b) {
        if (!b) return 0.0;
        b->validate();
        return std::abs(horizontal ? b->height() : b->width());
    };
    const double decLength = length(decrement_);
    const double incLength = length(increment_);
    const double across = std::max({thickness(track_), thickness(thumb_), thickness(decrement_), thickness(increment_)});
    // Thumb and track share the same stretch, so the longer of the two counts, not their sum.
    const double measuredAlong = decLength + std::max(thumbNaturalLength_, track_ ? length(track_) : 0.0) + incLength;
    saveMeasurements(horizontal ? measuredAlong : across, horizontal ? across : measuredAlong);

    // Read after saveMeasurements(), so that the sizes just measured can count.
    const double barLength = horizontal ? actualWidth() : actualHeight();
    const double barAcross = horizontal ? actualHeight() : actualWidth();
    auto place = [&](const std::shared_ptr<Button>& b, double at, double size) {
        if (!b) return;
        if (horizontal) {
            b->setPosition(at, 0);
            b->setSize(size, barAcross);
        } else {
            b->setPosition(0, at);
            b->setSize(barAcross, size);
        }
    };
    trackStart_ = decLength;
    // Step buttons longer than the bar itself leave a track of 0, not a negative one.
    trackLength_ = std::max(0.0, barLength - decLength - incLength);
    const double range = maximum() - minimum();
    if (range > 0) {
        // The range is how far the view can move, so the whole content is range + page. A range of
        // 100 with a page of 25 shows 25 / 125 = 0.2, or 40 of a track of 200.
        const double share = page_ > 0 ? page_ / (range + page_) : 0;
        // The thumb does not get smaller than its natural length, unless the track is shorter
        // still; the inner min also keeps the clamp's bounds in order.
        thumbLength_ = std::clamp(trackLength_ * share, std::min(thumbNaturalLength_, trackLength_), trackLength_);
    } else {
        // With nothing to scroll the thumb covers the whole track, and it is disabled at the end
        // of the draw.
        thumbLength_ = trackLength_;
    }
    const double travel = trackLength_ - thumbLength_;
    // A track of 200 and a thumb of 40 leave a travel of 160, so the value 50 of 0 to 100 stands
    // 80 past the track's start. An empty range would divide by zero and is placed at the start.
    const double thumbAt = trackStart_ + (range > 0 ? (value_ - minimum()) / range * travel : 0);
    place(decrement_, 0, decLength);
    place(increment_, barLength - incLength, incLength);
    place(track_, trackStart_, trackLength_);
    place(thumb_, thumbAt, thumbLength_);
    if (thumb_) thumb_->setIsEnabled(isEnabled() && range > 0);
}

void ScrollBar::dispose() {
    if (isDisposed()) return;
    // Listeners are dropped while the parts they hang on still exist; the references to the parts
    // go only after the base has finished.
    partListeners_.clear();
    Control::dispose();
    thumb_.reset();
    track_.reset();
    decrement_.reset();
    increment_.reset();
}

}  // namespace lumi::ui
