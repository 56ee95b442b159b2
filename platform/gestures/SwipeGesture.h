#pragma once

#include <memory>

#include "platform/event/EventDispatcher.h"
#include "platform/event/ScopedConnection.h"
#include "platform/gestures/SwipeDirection.h"
#include "platform/geom/Point.h"

namespace lumi {

class DisplayObject;
class TouchEvent;

// Recognises one-finger swipes that begin on a target display object.
//
// It watches the touches of the stage the target is on (following the target on and off the
// stage) as an observer of the stage's touch processor, before any control sees them, and
// never takes them: the controls under the finger get every touch as if it were not there.
//
// A touch counts when it begins on the target (or inside it) while no other finger is down.
// It is a swipe, recognised once per touch and at once, when within `maxDuration` seconds of
// its beginning the finger has travelled at least `minDistance` stage points from where it
// began, mainly along one axis (that axis's distance at least `axisRatio` times the other's),
// in an allowed direction. A touch that takes too long, turns out diagonal or goes in a
// direction not allowed is no swipe, nor is a tap. A second finger cancels the touch.
// Recognition dispatches a SwipeGestureEvent ("swipe") on the recogniser.
class SwipeGesture : public EventDispatcher {
public:
    struct Settings {
        double minDistance = 40;  // stage points
        double maxDuration = 0.5; // seconds
        double axisRatio = 2;     // about 27 degrees either side of an axis
    };

    static std::shared_ptr<SwipeGesture> create(const std::shared_ptr<DisplayObject>& target,
                                                unsigned directions = SWIPE_ANY);
    static std::shared_ptr<SwipeGesture> create(const std::shared_ptr<DisplayObject>& target, unsigned directions,
                                                Settings settings);
    ~SwipeGesture() override;

    unsigned directions() const { return directions_; }
    const Settings& settings() const { return settings_; }
    std::shared_ptr<DisplayObject> target() const { return target_.lock(); }

    // Removes every listener: on the target, on its stage and on this recogniser.
    void dispose();
    bool isDisposed() const { return disposed_; }

private:
    SwipeGesture(const std::shared_ptr<DisplayObject>& target, unsigned directions, Settings settings);
    void connect();
    void attachToStage();
    void observe(const TouchEvent& event);
    void evaluate(const Point& at, double time);

    std::weak_ptr<DisplayObject> target_;
    unsigned directions_;
    Settings settings_;
    bool disposed_ = false;
    ScopedConnection added_;
    ScopedConnection removed_;
    ScopedConnection observer_;

    int touchId_ = -1;
    bool decided_ = false;  // recognised or failed: nothing more from this touch
    Point start_;
    double startTime_ = 0;
};

}  // namespace lumi
