/*
 * Installs its own timer source in the shared caches when made and withdraws it when destroyed,
 * unless the caches by then use another one.
 */
#include "screen/context/DataModelCacheTimers.h"

#include "screen/util/DataModelCaches.h"

namespace lumi {

// The timers must not be null: source_ is built from *timers_, which is declared, and so
// initialised, before it.
DataModelCacheTimers::DataModelCacheTimers(const IClock& clock, std::shared_ptr<WallClockTimers> timers)
    : timers_(std::move(timers)), source_(clock, *timers_) {
    DataModelCaches::setTimerSource(source_);
}

DataModelCacheTimers::~DataModelCacheTimers() {
    if (&DataModelCaches::timerSource() == &source_) DataModelCaches::useStillTimers();
}

}  // namespace lumi
