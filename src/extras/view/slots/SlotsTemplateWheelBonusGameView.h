#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "extras/view/slots/SlotsTemplatePickGameView.h"

namespace lumi {

class DisplayObject;

// The wheel bonus game's screen: the pick outcome read stage by stage, each stage's board being
// a wheel's slices in order. Stage s turns the control "Wheel" + s, or the single "Wheel" when
// the layout has none of its own; the odometer "Wheel" + s + "_Slice" + k, when there is one,
// shows the chips of slice k (its own, else those of its first additional chips prize).
class SlotsTemplateWheelBonusGameView : public SlotsTemplatePickGameView {
public:
    static constexpr const char* CLASS_NAME = "SlotsTemplateWheelBonusGameView";
    // The spin's tween on the scheduler "BonusGame", while it runs.
    static constexpr const char* SPIN = "Spin";
    static constexpr const char* PEG_TICK_SOUND = "OnPegTick";

    using SlotsTemplatePickGameView::SlotsTemplatePickGameView;

    static std::string wheelName(int32_t stage);
    static std::string sliceLabelName(int32_t stage, int32_t slice);

    // The wheel of the stage, as chosen at layout completion; none for a stage the outcome does
    // not have or a layout without either wheel.
    std::shared_ptr<DisplayObject> getPrizeWheel(int32_t stage) const;

    // Turns the wheel by at least `loops` full turns in the direction to rest at `radians`, over
    // `duration` seconds with the default ease, then calls `onComplete`. Ignored while a spin
    // runs (or without a wheel or a scheduler).
    void startSpin(const std::shared_ptr<DisplayObject>& wheel, double radians, unsigned loops, double duration,
                   bool ccw, std::function<void()> onComplete);
    bool spinning() const;
    virtual void playPegTick();

    static ReflectClass reflectClass();

protected:
    void layoutComplete() override;

private:
    void showSliceLabels();

    std::vector<std::shared_ptr<DisplayObject>> wheels_;
};

}  // namespace lumi
