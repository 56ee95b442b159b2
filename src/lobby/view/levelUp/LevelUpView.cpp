/*
 * Gives the level-up pop-up its name and layout and finds its controls by name on each call. No
 * control is kept in a field, so a caller that needs one repeatedly repeats the lookup.
 */
#include "lobby/view/levelUp/LevelUpView.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ToggleButton.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/IOdometer.h"
#include "screen/util/ISkeletalAnimationElement.h"

namespace lumi {

LevelUpView::LevelUpView() {
    setName(std::string(NAME));
    setLayoutName(std::string(LAYOUT));
}

std::shared_ptr<IOdometer> LevelUpView::levelText() { return getOdometer("Level", true); }
std::shared_ptr<IOdometer> LevelUpView::rewardText() { return getOdometer("Reward", true); }
std::shared_ptr<IOdometer> LevelUpView::vipRewardText() { return getOdometer("VipReward", true); }
std::shared_ptr<DisplayObject> LevelUpView::shareContainer() { return getControl("ShareContainer", true); }

std::shared_ptr<ui::ToggleButton> LevelUpView::shareToggle() {
    // The cast gives null both when the control is missing and when it is of another type, so
    // callers must test the result.
    return std::dynamic_pointer_cast<ui::ToggleButton>(getControl("ShareToggle", true));
}

std::shared_ptr<ISkeletalAnimationElement> LevelUpView::starsSkeleton() {
    return std::dynamic_pointer_cast<ISkeletalAnimationElement>(getControl("Stars", true));
}

std::shared_ptr<ui::Button> LevelUpView::collectButton() { return getButton("CollectButton", true); }

void LevelUpView::playSound(std::string_view sound) {
    // Without a local sound manager the request is dropped silently.
    if (localSoundManager()) localSoundManager()->playSoundFromList(sound);
}

}  // namespace lumi
