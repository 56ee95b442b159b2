/*
 * Holds one set of name caches for all callers and swaps the whole set when the timer source
 * changes. A reference from shared() is therefore invalid after setTimerSource or useStillTimers.
 */
#include "screen/util/DataModelCaches.h"

#include "server/util/NullTimerSource.h"

namespace lumi {
namespace {

struct SharedCaches {
    NullTimerSource still;
    // Declared before caches: members are destroyed in reverse order, so the default source
    // outlives the caches that use it.
    ITimerSource* source = &still;
    std::unique_ptr<DataModelCaches> caches = std::make_unique<DataModelCaches>(still);
};

SharedCaches& state() {
    static SharedCaches s;
    return s;
}

}  // namespace

DataModelCaches::DataModelCaches(ITimerSource& timers)
    : segments(kLifetimeSeconds, timers), braced(kLifetimeSeconds, timers), plain(kLifetimeSeconds, timers) {}

DataModelCaches& DataModelCaches::shared() { return *state().caches; }

void DataModelCaches::setTimerSource(ITimerSource& timers) {
    SharedCaches& s = state();
    // The old caches stop their sweeps on the old source before the new ones start.
    s.caches.reset();
    s.source = &timers;
    s.caches = std::make_unique<DataModelCaches>(timers);
}

ITimerSource& DataModelCaches::timerSource() { return *state().source; }

void DataModelCaches::useStillTimers() { setTimerSource(state().still); }

}  // namespace lumi
