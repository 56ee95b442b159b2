/*
 * Counts each manifest handed over and passes its success callback to the scheduler with a zero
 * delay; the failure callback is never called.
 */
#include "resources/MobileResourceCache.h"

#include "core/schedule/ProcessManager.h"
#include "platform/inject/Injector.h"

namespace lumi {

void MobileResourceCache::inject(Injector& injector) { injector.fill(scheduler_); }

void MobileResourceCache::load(const Value&, std::function<void()> success, std::function<void()>) {
    ++loads_;
    later(std::move(success));
}

void MobileResourceCache::update(const Value&, std::function<void()> success, std::function<void()>) {
    ++updates_;
    later(std::move(success));
}

void MobileResourceCache::later(std::function<void()> call) {
    if (!call) return;
    if (auto scheduler = scheduler_.lock()) {
        scheduler->delayCall(std::move(call), 0);
    } else {
        // With no scheduler alive, the callback runs before load or update returns.
        call();
    }
}

}  // namespace lumi
