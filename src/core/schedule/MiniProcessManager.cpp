/*
 * Runs a scheduler on a private frame clock that stands still while paused.
 */
#include "core/schedule/MiniProcessManager.h"

#include "platform/clock/FrameClock.h"
#include "platform/tween/Animation.h"

namespace lumi {

MiniProcessManager::MiniProcessManager() : BaseProcessManager(std::make_shared<FrameClock>()) {}

void MiniProcessManager::advanceTime(double seconds) {
    if (!paused_) clock().advanceTime(seconds);
}

void MiniProcessManager::pause() {
    paused_ = true;
    // Tweens do not run on this clock, so holding it back would not stop them; they are paused one
    // by one.
    for (const auto& tween : allTweens()) tween->pause();
}

void MiniProcessManager::resume() {
    paused_ = false;
    for (const auto& tween : allTweens()) tween->resume();
}

}  // namespace lumi
