#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Touch.h"
#include "platform/event/Connection.h"

namespace lumi {

class Stage;
class TouchEvent;

// Turns raw pointer input (in stage coordinates) into touch events on the stage's objects.
//
// Input is queued and handled on the next advance, one raw change at a time, in the order
// received; each change dispatches one touch event on its touch's target, carrying every
// active touch (the others as "stationary"). A touch that begins takes the topmost touchable,
// visible object under it (the stage when nothing else is hit) and keeps it until it ends; a
// hovering pointer retargets as it moves, and the object it leaves gets one more event in
// which it no longer interacts. Several touches may be down at once (multitouch), each by its
// own id.
//
// Observers see every touch event just before its target does, whatever the target and its
// ancestors then do with it (stopping its propagation included): gesture recognisers watch
// the touches there without taking them from the controls under the finger.
class TouchProcessor {
public:
    using Observer = std::function<void(const TouchEvent&)>;

    static constexpr double MULTI_TAP_TIME = 0.3;
    static constexpr double MULTI_TAP_DISTANCE = 25;

    explicit TouchProcessor(Stage& stage) : stage_(stage) {}

    // Phases Began, Moved, Ended and Hover. A move of a pointer that is not down is a hover;
    // an end of a hovering pointer means it left the window.
    void enqueue(int id, TouchPhase phase, double stageX, double stageY);
    // Handles everything queued before the call.
    void advanceTime(double seconds);
    // Ends every touch that is down at once (the application lost focus).
    void cancelTouches();

    // Observers are called in the order they were added; one added while an event is being
    // observed first sees the next event, one removed meanwhile is not called again.
    Connection addObserver(Observer observer);
    std::size_t observerCount() const;

    const std::vector<Touch>& activeTouches() const { return touches_; }
    bool hasPending() const { return !queue_.empty(); }

private:
    struct Raw {
        int id;
        TouchPhase phase;
        Point position;
    };
    void process(const Raw& raw);
    void dispatchTo(const std::shared_ptr<DisplayObject>& target);
    std::shared_ptr<DisplayObject> hit(const Point& p);

    struct ObserverRecord;

    Stage& stage_;
    std::vector<std::shared_ptr<ObserverRecord>> observers_;
    std::deque<Raw> queue_;
    std::vector<Touch> touches_;
    double time_ = 0;
    bool hasLastTap_ = false;
    Point lastTapPosition_;
    double lastTapTime_ = 0;
    int lastTapCount_ = 0;
};

}  // namespace lumi
