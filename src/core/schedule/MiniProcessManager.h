#pragma once

#include "core/schedule/BaseProcessManager.h"

namespace lumi {

// A scheduler with a clock of its own, advanced by the main clock unless paused. Every screen,
// reel engine and slot-flow state owns one, so that pausing or killing it stops exactly that
// part's delayed calls and animations. Made by ProcessManager::createMiniProcessManager.
class MiniProcessManager : public BaseProcessManager, public Animatable {
public:
    MiniProcessManager();

    // Advances its own clock unless paused.
    void advanceTime(double seconds) override;

    bool paused() const { return paused_; }
    // Delayed and timed calls stop gathering time and go on from where they were on resume;
    // tracked and untracked tweens are paused and resumed with them.
    void pause();
    void resume();

private:
    bool paused_ = false;
};

}  // namespace lumi
