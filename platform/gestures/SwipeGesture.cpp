/*
 * Follows one touch at a time and turns it into at most one swipe event. The target's stage events
 * attach and detach a touch observer; the observer feeds observe, which picks the touch to follow
 * and hands its moves and its end to evaluate. touchId_ is -1 while no touch is followed, and
 * decided_ stops further evaluation of the current one. The callbacks hold weak pointers, so the
 * listeners do not keep the recogniser alive.
 */
#include "platform/gestures/SwipeGesture.h"

#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/gestures/SwipeGestureEvent.h"

namespace lumi {

std::shared_ptr<SwipeGesture> SwipeGesture::create(const std::shared_ptr<DisplayObject>& target, unsigned directions) {
    return create(target, directions, Settings{});
}

std::shared_ptr<SwipeGesture> SwipeGesture::create(const std::shared_ptr<DisplayObject>& target, unsigned directions,
                                                   Settings settings) {
    std::shared_ptr<SwipeGesture> g(new SwipeGesture(target, directions, settings));
    // Connecting waits until a shared_ptr owns the object, because connect calls shared_from_this,
    // which cannot work inside the constructor.
    g->connect();
    return g;
}

SwipeGesture::SwipeGesture(const std::shared_ptr<DisplayObject>& target, unsigned directions, Settings settings)
    : target_(target), directions_(directions & SWIPE_ANY), settings_(settings) {}

SwipeGesture::~SwipeGesture() = default;

void SwipeGesture::connect() {
    auto target = target_.lock();
    if (!target) return;
    std::weak_ptr<SwipeGesture> weak = std::static_pointer_cast<SwipeGesture>(shared_from_this());
    added_ = target->addEventListener(Event::ADDED_TO_STAGE, [weak](Event&) {
        if (auto self = weak.lock()) self->attachToStage();
    });
    removed_ = target->addEventListener(Event::REMOVED_FROM_STAGE, [weak](Event&) {
        if (auto self = weak.lock()) {
            self->observer_.disconnect();
            // Forgets the touch, since its end will not be observed once the observer is gone; a
            // stale id would block later touches.
            self->touchId_ = -1;
        }
    });
    // The target may already be on a stage, in which case no ADDED_TO_STAGE event is due.
    attachToStage();
}

void SwipeGesture::attachToStage() {
    // Dropping the old observer first keeps a repeated call from leaving two of them, or one on a
    // former stage.
    observer_.disconnect();
    auto target = target_.lock();
    Stage* stage = target ? target->stagePointer() : nullptr;
    if (!stage || disposed_) return;
    std::weak_ptr<SwipeGesture> weak = std::static_pointer_cast<SwipeGesture>(shared_from_this());
    observer_ = stage->touchProcessor().addObserver([weak](const TouchEvent& e) {
        if (auto self = weak.lock()) self->observe(e);
    });
}

void SwipeGesture::dispose() {
    if (disposed_) return;
    disposed_ = true;
    added_.disconnect();
    removed_.disconnect();
    observer_.disconnect();
    removeAllEventListeners();
}

void SwipeGesture::observe(const TouchEvent& event) {
    auto target = target_.lock();
    if (!target || disposed_) return;
    int down = 0;
    for (const Touch& t : event.touches())
        if (t.phase() != TouchPhase::Hover) ++down;
    // The id is kept although the touch has failed, so the remaining finger cannot start a new
    // swipe; only its end clears the id.
    if (touchId_ >= 0 && down > 1) {
        decided_ = true;  // a second finger: no swipe from this touch
    }
    for (const Touch& t : event.touches()) {
        if (t.phase() == TouchPhase::Began && touchId_ < 0 && down == 1 && t.isTouching(target.get())) {
            touchId_ = t.id();
            decided_ = false;
            start_ = t.global();
            startTime_ = t.timestamp();
            continue;
        }
        if (t.id() != touchId_) continue;
        // The end is evaluated too, as a quick flick may reach the distance only with its last
        // position.
        if (t.phase() == TouchPhase::Moved || t.phase() == TouchPhase::Ended) evaluate(t.global(), t.timestamp());
        if (t.phase() == TouchPhase::Ended) touchId_ = -1;
    }
}

void SwipeGesture::evaluate(const Point& at, double time) {
    if (decided_) return;
    const double dx = at.x - start_.x, dy = at.y - start_.y;
    if (time - startTime_ > settings_.maxDuration) {
        decided_ = true;
        return;
    }
    if (std::hypot(dx, dy) < settings_.minDistance) return;
    // Set before the direction is known, so a diagonal or disallowed movement also uses up the
    // touch.
    decided_ = true;
    SwipeDirection direction = SWIPE_NONE;
    // With a ratio of 2, (50, 20) is a swipe to the right, as 50 >= 40. (40, 30) passes neither
    // test and stays SWIPE_NONE, which matches no allowed direction.
    if (std::fabs(dx) >= settings_.axisRatio * std::fabs(dy)) {
        direction = dx > 0 ? SWIPE_RIGHT : SWIPE_LEFT;
    } else if (std::fabs(dy) >= settings_.axisRatio * std::fabs(dx)) {
        direction = dy > 0 ? SWIPE_DOWN : SWIPE_UP;
    }
    if (!(direction & directions_)) return;
    // A listener may release the last outside reference; this one keeps the recogniser alive until
    // dispatchEvent returns.
    auto keep = shared_from_this();
    SwipeGestureEvent e(direction, dx, dy);
    dispatchEvent(e);
}

}  // namespace lumi
