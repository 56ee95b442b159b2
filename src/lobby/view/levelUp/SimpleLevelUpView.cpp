/*
 * Names the slide-in banner and its layout, looks up the reward odometer afresh on each call, and
 * passes sounds to the local sound manager if there is one.
 */
#include "lobby/view/levelUp/SimpleLevelUpView.h"

#include <string>

#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/IOdometer.h"

namespace lumi {

SimpleLevelUpView::SimpleLevelUpView() {
    setName(std::string(NAME));
    setLayoutName(std::string(LAYOUT));
}

std::shared_ptr<IOdometer> SimpleLevelUpView::rewardText() { return getOdometer("Reward", true); }

void SimpleLevelUpView::playSound(std::string_view sound) {
    if (localSoundManager()) localSoundManager()->playSoundFromList(sound);
}

}  // namespace lumi
