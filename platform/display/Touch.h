#pragma once

#include <memory>

#include "platform/display/TouchPhase.h"
#include "platform/geom/Point.h"

namespace lumi {

class DisplayObject;

// One finger (or the mouse) as seen in one touch event: where it is on the stage, where it
// was, what it touches. A touch keeps the target it began on until it ends; a hovering mouse
// takes the object under it.
class Touch {
public:
    Touch(int id, TouchPhase phase, Point global) : id_(id), phase_(phase), global_(global), previous_(global) {}

    int id() const { return id_; }
    TouchPhase phase() const { return phase_; }
    double globalX() const { return global_.x; }
    double globalY() const { return global_.y; }
    const Point& global() const { return global_; }
    const Point& previousGlobal() const { return previous_; }
    double timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }
    std::shared_ptr<DisplayObject> target() const { return target_.lock(); }

    // The position in an object's space (none: the stage's).
    Point location(const DisplayObject* space) const;
    Point previousLocation(const DisplayObject* space) const;
    Point movement(const DisplayObject* space) const;
    // Whether the touch's target is `object` or lies inside it.
    bool isTouching(const DisplayObject* object) const;

    void setPhase(TouchPhase p) { phase_ = p; }
    void moveTo(Point global) {
        previous_ = global_;
        global_ = global;
    }
    void setTimestamp(double t) { timestamp_ = t; }
    void setTapCount(int n) { tapCount_ = n; }
    void setTarget(const std::shared_ptr<DisplayObject>& t) { target_ = t; }

private:
    int id_;
    TouchPhase phase_;
    Point global_;
    Point previous_;
    double timestamp_ = 0;
    int tapCount_ = 0;
    std::weak_ptr<DisplayObject> target_;
};

}  // namespace lumi
