#pragma once

#include <memory>
#include <string_view>

#include "screen/view/BaseLayoutView.h"

namespace lumi {

class IOdometer;
class ISkeletalAnimationElement;
namespace ui {
class Button;
class ToggleButton;
}  // namespace ui

// The full level-up pop-up "LevelUp" (layout "LevelUp_layout"): the new level on the odometer
// "Level", the award's chips on "Reward" (and "VipReward"), the stars "Stars", the share option
// "ShareContainer" with its toggle "ShareToggle", and "CollectButton". "OnShow" and "OnHide"
// bring it in and take it away. Its controller (LevelUpMediator) leads it.
class LevelUpView : public BaseLayoutView {
public:
    static constexpr std::string_view NAME = "LevelUp";
    static constexpr std::string_view LAYOUT = "LevelUp_layout";
    static constexpr const char* CLASS_NAME = "LevelUpView";

    LevelUpView();

    std::shared_ptr<IOdometer> levelText();
    std::shared_ptr<IOdometer> rewardText();
    std::shared_ptr<IOdometer> vipRewardText();
    std::shared_ptr<DisplayObject> shareContainer();
    std::shared_ptr<ui::ToggleButton> shareToggle();
    std::shared_ptr<ISkeletalAnimationElement> starsSkeleton();
    std::shared_ptr<ui::Button> collectButton();

    // The screen's sound manager, by name; overridden where the sounds are to be heard.
    virtual void playSound(std::string_view sound);
};

}  // namespace lumi
