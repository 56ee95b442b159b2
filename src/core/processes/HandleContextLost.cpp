/*
 * Keeps one splash over any number of overlapping context losses. Each step adds to a shared count
 * and starts its own timer, and the timer that brings the count to zero removes the splash and
 * completes all waiting steps together.
 */
#include "core/processes/HandleContextLost.h"

#include <algorithm>

#include "platform/error/UncaughtErrors.h"
#include "platform/inject/Injector.h"
#include "platform/time/WallClockTimers.h"

namespace lumi {
namespace {

int& lossCount() {
    static int count = 0;
    return count;
}

// The steps that have shown the cover and not completed.
std::vector<std::weak_ptr<HandleContextLost>>& pendingSteps() {
    static std::vector<std::weak_ptr<HandleContextLost>> steps;
    return steps;
}

void runHook(const std::function<void()>& hook) {
    if (hook) UncaughtErrors::runGuarded(hook);
}

}  // namespace

HandleContextLost::~HandleContextLost() = default;

int HandleContextLost::pendingLosses() { return lossCount(); }

void HandleContextLost::resetClassState() {
    lossCount() = 0;
    pendingSteps().clear();
}

void HandleContextLost::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(injectedTimers_);
}

// Returns without completing: the step turns ready and waits for coverEnded().
void HandleContextLost::onReady() {
    ++lossCount();
    pendingSteps().push_back(std::static_pointer_cast<HandleContextLost>(sharedFromThis()));
    runHook(createSplash());
    WallClockTimers* timers = injectedTimers_ ? injectedTimers_.get() : HandleContextLost::timers();
    if (timers) timers->once(COVER_MS, [] { coverEnded(); });
}

void HandleContextLost::coverEnded() {
    // With two losses the first timer takes the count from 2 to 1 and stops here; the second
    // reaches 0 and goes on.
    if (--lossCount() > 0) return;
    // A timer that outlasts resetClassState() takes the count to -1; this restores zero.
    lossCount() = 0;
    runHook(killSplash());
    std::vector<std::weak_ptr<HandleContextLost>> steps;
    // The list is emptied first, so a step added by a completion listener cannot disturb the loop.
    steps.swap(pendingSteps());
    for (const auto& weak : steps) {
        if (auto step = weak.lock()) step->dispatchComplete();
    }
}

}  // namespace lumi
