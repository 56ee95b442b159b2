#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/event/ScopedConnection.h"
#include "platform/ui/Control.h"
#include "platform/ui/Direction.h"

namespace lumi {
class TouchEvent;
}

namespace lumi::ui {

class Button;

// A bar that shows and sets a value between a minimum and a maximum: a track (its minimum
// track, one piece along the whole bar between the arrows), a thumb on it whose length is the
// track's times page / (range + page) (never shorter than the thumb's own measured length,
// and the whole track when there is no range), and optional decrement and increment buttons
// at its ends. Each part is a button made by its factory (none: a plain kit button on a small
// quad; no arrows), so a skin of any kind (a nine-slice image) is stretched to the part.
//
// Dragging the thumb sets the value by where the thumb lies along the track; a press on the
// track beside the thumb moves the value by a page towards the press; the decrement and
// increment buttons move it by a step. The value stays within the range; every change of it
// dispatches "change". NaN and infinite settings are refused with a report.
class ScrollBar : public Control {
public:
    using ButtonFactory = std::function<std::shared_ptr<Button>()>;

    ScrollBar();
    ~ScrollBar() override;

    // A bar whose four parts are plain buttons without the theme's styling, each showing the
    // given display object as its default skin (any of them may be null: that part is the
    // kit's plain one, or no arrow).
    static std::shared_ptr<ScrollBar> withPlainButtons(std::shared_ptr<DisplayObject> thumbSkin,
                                                       std::shared_ptr<DisplayObject> trackSkin,
                                                       std::shared_ptr<DisplayObject> decrementSkin,
                                                       std::shared_ptr<DisplayObject> incrementSkin);

    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    double minimum() const { return minimum_; }
    void setMinimum(double v);
    // Never below the minimum.
    double maximum() const { return std::max(minimum_, maximum_); }
    void setMaximum(double v);
    double value() const { return value_; }
    void setValue(double v);
    // The part of the range one view shows; the thumb's share of the track.
    double page() const { return page_; }
    void setPage(double v);
    double step() const { return step_; }
    void setStep(double v);

    const ButtonFactory& thumbFactory() const { return thumbFactory_; }
    void setThumbFactory(ButtonFactory factory);
    const ButtonFactory& minimumTrackFactory() const { return trackFactory_; }
    void setMinimumTrackFactory(ButtonFactory factory);
    const ButtonFactory& decrementButtonFactory() const { return decrementFactory_; }
    void setDecrementButtonFactory(ButtonFactory factory);
    const ButtonFactory& incrementButtonFactory() const { return incrementFactory_; }
    void setIncrementButtonFactory(ButtonFactory factory);

    // The parts, once the bar has initialised (none for a missing arrow).
    const std::shared_ptr<Button>& thumb() const { return thumb_; }
    const std::shared_ptr<Button>& minimumTrack() const { return track_; }
    const std::shared_ptr<Button>& decrementButton() const { return decrement_; }
    const std::shared_ptr<Button>& incrementButton() const { return increment_; }

    void dispose() override;

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void draw() override;

private:
    bool accept(double v, const char* what) const;
    void createParts();
    void removeParts();
    std::shared_ptr<Button> makePart(const ButtonFactory& factory, bool plainDefault, uint32_t color);
    void changeValue(double v);
    double along(const Point& p) const { return direction_ == Direction::Horizontal ? p.x : p.y; }
    void onThumbTouch(TouchEvent& event);
    void onTrackTouch(TouchEvent& event);

    Direction direction_ = Direction::Horizontal;
    double minimum_ = 0;
    double maximum_ = 0;
    double value_ = 0;
    double page_ = 0;
    double step_ = 0;
    ButtonFactory thumbFactory_;
    ButtonFactory trackFactory_;
    ButtonFactory decrementFactory_;
    ButtonFactory incrementFactory_;
    std::shared_ptr<Button> thumb_;
    std::shared_ptr<Button> track_;
    std::shared_ptr<Button> decrement_;
    std::shared_ptr<Button> increment_;
    std::vector<ScopedConnection> partListeners_;
    bool partsStale_ = true;
    double thumbNaturalLength_ = 0;
    // The track as laid out: where it starts and how long it is, the thumb's length.
    double trackStart_ = 0;
    double trackLength_ = 0;
    double thumbLength_ = 0;
    int thumbTouch_ = -1;
    double thumbGrip_ = 0;
};

}  // namespace lumi::ui
