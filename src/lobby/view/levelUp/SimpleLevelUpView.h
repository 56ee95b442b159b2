#pragma once

#include <memory>
#include <string_view>

#include "screen/view/BaseLayoutView.h"

namespace lumi {

class IOdometer;

// The level-up slide-in, the banner "LevelUpSimple" (layout "LevelUpSimple_layout") that a HUD
// bar holds as its sub-screen "LevelUp": the odometer "Reward" shows the chips of the awards it
// presents; "OnShow" and "OnHide" slide it in and out. Its controller (SimpleLevelUpMediator)
// leads it.
class SimpleLevelUpView : public BaseLayoutView {
public:
    static constexpr std::string_view NAME = "LevelUpSimple";
    static constexpr std::string_view LAYOUT = "LevelUpSimple_layout";
    // The name the HUD bars make it by.
    static constexpr const char* CLASS_NAME = "SimpleLevelUpView";

    SimpleLevelUpView();

    std::shared_ptr<IOdometer> rewardText();

    // The screen's sound manager, by name; overridden where the sounds are to be heard.
    virtual void playSound(std::string_view sound);
};

}  // namespace lumi
