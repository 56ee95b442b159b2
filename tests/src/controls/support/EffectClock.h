#pragma once

#include <memory>

#include "core/schedule/ProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/time/FakeClock.h"

namespace lumi::testing {

// The main scheduler while it lives, so that the effect elements have a frame clock to move
// on; frames are driven by hand.
struct EffectClock {
    void frame(double seconds = 1.0 / 60) { clock->advanceTime(seconds); }
    void frames(int count, double seconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) frame(seconds);
    }

    FakeClock wall;
    std::shared_ptr<FrameClock> clock = std::make_shared<FrameClock>();
    std::shared_ptr<ProcessManager> scheduler = std::make_shared<ProcessManager>(clock, wall);
};

}  // namespace lumi::testing
