#pragma once

#include "core/view/IChipSpinView.h"
#include "screen/view/SingleScreen.h"

namespace lumi {

// The chip-spin overlay, named "ChipSpin", over which won chips fly to the balance. No HUD
// exists yet for chips to fly to, so a flight ends as soon as it is asked for.
class ChipSpinView : public SingleScreen, public IChipSpinView {
public:
    static constexpr const char* NAME = "ChipSpin";
    ChipSpinView() : SingleScreen(NAME) {}

    void playToControls(double newTotal, const Point& start, Completion completion) override;
};

}  // namespace lumi
