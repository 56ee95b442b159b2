#pragma once

#include <memory>

#include "server/util/WallClockTimerSource.h"

namespace lumi {

class IClock;
class WallClockTimers;

// Puts the data models' shared name caches on the runtime's wall-clock timers for as long as
// it lives, so that their entries expire; its end puts them back on timers that never fire
// (unless another source has replaced it since). It keeps the timers alive; the clock must
// outlive it.
class DataModelCacheTimers {
public:
    DataModelCacheTimers(const IClock& clock, std::shared_ptr<WallClockTimers> timers);
    ~DataModelCacheTimers();
    DataModelCacheTimers(const DataModelCacheTimers&) = delete;
    DataModelCacheTimers& operator=(const DataModelCacheTimers&) = delete;

    ITimerSource& source() { return source_; }

private:
    std::shared_ptr<WallClockTimers> timers_;
    WallClockTimerSource source_;
};

}  // namespace lumi
