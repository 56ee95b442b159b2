#pragma once

#include <memory>
#include <string_view>

#include "platform/value/Value.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

class BaseSignal;
class IOdometer;
namespace ui {
class Button;
}

// The daily prize wheel, the lobby's full-screen pop-up "DailySpin" built from
// "DailySpin_layout": the rotating "Wheel", the "CloseButton", the prize odometer
// "TotalBonusLabel", and the groups "WheelLabel", "Day" and "DaysBonusLabel". Its controller
// (DailySpinViewMediator) fills it from the server's answer and leads it through a spin.
//
// A spin turns the wheel clockwise on the game's tween clock, tracked on the screen's
// scheduler as "Spin"; at its end the screen plays "OnAward" (tracked too) and fires
// spinCompleteSignal. Both die with the screen.
class DailySpinView : public BaseLayoutView {
public:
    static constexpr std::string_view NAME = "DailySpin";
    static constexpr std::string_view LAYOUT = "DailySpin_layout";
    static constexpr const char* SPIN = "Spin";
    static constexpr const char* ON_AWARD = "OnAward";
    static constexpr const char* ON_START_SPIN = "OnStartSpin";

    DailySpinView();
    ~DailySpinView() override;

    std::shared_ptr<ui::Button> closeButton();
    // The "Wheel" control.
    std::shared_ptr<DisplayObject> prizeWheel();
    std::shared_ptr<IOdometer> totalBonusLabel();
    // The bundle's "Variables" object; an empty object without one (or before the layout).
    const Value& variables() const { return variables_; }
    BaseSignal& spinCompleteSignal() const { return *spinComplete_; }

    // Turns the wheel from where it stands to wheel(current, ccw, loops, radians) over
    // `duration` seconds with the default ease, after playing "OnStartSpin". Does nothing
    // while a spin runs, or without a wheel.
    void onStartSpin(double radians, unsigned loops, double duration, bool ccw);

    // The screen's sound manager, by name; overridden where the sounds are to be heard.
    virtual void playSound(std::string_view sound);
    virtual void playMusicList(std::string_view list);
    virtual void fadeOutMusic(double seconds);

protected:
    void layoutComplete() override;

private:
    void spinEnded();

    Value variables_;
    std::shared_ptr<BaseSignal> spinComplete_;
};

}  // namespace lumi
