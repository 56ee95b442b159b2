#pragma once

#include <memory>
#include <vector>

#include "core/view/IChipSpinView.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

class ChipSpin;

// The chip-spin overlay, named "ChipSpin" and built from "Default_layout" of its bundle: it
// lives on "overlay" for the whole run and flies chips over every screen and pop-up to the
// chip counter of the HUD bar on screen. Its layout's group "ChipSpin" holds the ChipSpin
// elements, used in turn, one flight each, so as many flights as elements can overlap.
//
// One overlay lives at a time (instance()); making a second one while it lives is an error and
// leaves the first in place.
//
// A layout without ChipSpin elements cannot fly anything: once it is complete that is reported
// once, and every flight then completes at once, as one without a HUD bar does.
class ChipSpinView : public BaseLayoutView, public IChipSpinView {
public:
    static constexpr const char* NAME = "ChipSpin";
    static constexpr const char* GROUP = "ChipSpin";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple ChipSpinView. This is a singleton.";
    static constexpr const char* NO_ELEMENTS = "The chip-spin layout has no ChipSpin elements; flights end at once.";
    // Every flight to a HUD bar takes this long per chip, and its counter counts up as long.
    static constexpr double CONTROLS_DURATION = 1;

    // Throws (the live overlay untouched) while another overlay lives.
    ChipSpinView();
    ~ChipSpinView() override;

    // The live overlay, none when there is none.
    static std::shared_ptr<ChipSpinView> instance();

    // Flies from `start` (stage coordinates) to the chip counter of the first live HUD bar
    // (lobby HUD, blackjack bar, slot control bar): every landing bounces the counter, the first
    // one also counts it up to `newTotal` over a second. `completion` runs when the last chip
    // lands, or at once when there is no bar (nothing flies then).
    void playToControls(double newTotal, const Point& start, Completion completion) override;
    // One flight on the next element, which the turn then passes from (also when it is busy);
    // start and end are stage coordinates.
    void playTo(const Point& start, const Point& end, double duration = 1, Completion onHit = {},
                Completion onComplete = {});

    const std::vector<std::shared_ptr<ChipSpin>>& chipSpins() const { return elements_; }
    int nextIndex() const { return next_; }

protected:
    void layoutComplete() override;
    void onDispose() override;

private:
    static ChipSpinView* live_;

    std::vector<std::shared_ptr<ChipSpin>> elements_;
    int next_ = 0;
    bool reportedEmpty_ = false;
};

}  // namespace lumi
