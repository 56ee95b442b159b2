#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/process/Process.h"

namespace lumi {

class WallClockTimers;

// The step that covers the screen with the native splash while the GPU context comes back
// after a loss. The composition root places one on "hidden" for each re-creation of the
// context.
//
// When ready it counts one more pending loss, shows the splash and starts a runtime timer of
// COVER_MS. Each timer that fires counts one loss less; the one that brings the count to 0
// removes the splash and completes every context-loss step still pending, so that overlapped
// losses keep the splash up until COVER_MS after the latest, and none of their steps is left
// behind on its layer. The timers run on the runtime's wall clock, which goes on while
// rendering is stopped, and do not need their step to live.
//
// The native root sets the two hooks to show and to remove its splash, and the runtime's timers
// (an injected WallClockTimers takes their place); until then the hooks do nothing, and
// without timers the cover stays until the count is cleared.
class HandleContextLost : public Process {
public:
    static constexpr int64_t COVER_MS = 2000;

    ~HandleContextLost() override;

    static std::function<void()>& createSplash() {
        static std::function<void()> hook;
        return hook;
    }
    static std::function<void()>& killSplash() {
        static std::function<void()> hook;
        return hook;
    }
    static WallClockTimers*& timers() {
        static WallClockTimers* runtimeTimers = nullptr;
        return runtimeTimers;
    }

    // Losses whose cover time has not run out.
    static int pendingLosses();
    // Count and pending steps back to none, for tests; the hooks and timers stay.
    static void resetClassState();

    void inject(Injector& injector) override;

protected:
    void onReady() override;

private:
    static void coverEnded();

    std::shared_ptr<WallClockTimers> injectedTimers_;
};

}  // namespace lumi
