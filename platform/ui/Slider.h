#pragma once

#include <memory>

#include "platform/ui/Control.h"

namespace lumi {
class TouchEvent;
}

namespace lumi::ui {

// A value between a minimum and a maximum, chosen by dragging a thumb along a track (a touch
// on the track moves the thumb there). A step above 0 snaps the value to minimum + k * step.
// Every change of the value, by a touch or in code, dispatches "change" once; a write of the
// value it has dispatches nothing. A value outside the range is clamped; NaN is refused.
class Slider : public Control {
public:
    enum class Direction { Horizontal, Vertical };

    Slider();

    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double value() const { return value_; }
    double step() const { return step_; }
    void setMinimum(double v);
    void setMaximum(double v);
    void setValue(double v);
    void setStep(double v);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);
    const std::shared_ptr<DisplayObject>& thumbSkin() const { return thumb_; }
    void setThumbSkin(std::shared_ptr<DisplayObject> skin);
    const std::shared_ptr<DisplayObject>& trackSkin() const { return track_; }
    void setTrackSkin(std::shared_ptr<DisplayObject> skin);

    // The slider itself wherever its rectangle is hit.
    std::shared_ptr<DisplayObject> hitTest(const Point& local) override;

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void draw() override;

private:
    void onTouch(TouchEvent& e);
    double valueAt(const Point& local) const;
    double normalised(double v) const;
    void setSkin(std::shared_ptr<DisplayObject>& field, std::shared_ptr<DisplayObject> skin);

    double minimum_ = 0, maximum_ = 1, value_ = 0, step_ = 0;
    Direction direction_ = Direction::Horizontal;
    std::shared_ptr<DisplayObject> thumb_;
    std::shared_ptr<DisplayObject> track_;
    int touchId_ = -1;
    double grabOffset_ = 0;
};

}  // namespace lumi::ui
