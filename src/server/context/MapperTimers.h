#pragma once

#include <memory>

#include "server/util/WallClockTimerSource.h"

namespace lumi {

class IClock;
class WallClockTimers;

// Puts the shared mapper context's caches on the runtime's wall-clock timers for as long as it
// lives, so cached entries expire; its end puts the caches back on timers that never fire
// (unless another source has replaced it since). It keeps the timers alive; the clock must
// outlive it.
class MapperTimers {
public:
    MapperTimers(const IClock& clock, std::shared_ptr<WallClockTimers> timers);
    ~MapperTimers();
    MapperTimers(const MapperTimers&) = delete;
    MapperTimers& operator=(const MapperTimers&) = delete;

    ITimerSource& source() { return source_; }

private:
    std::shared_ptr<WallClockTimers> timers_;
    WallClockTimerSource source_;
};

}  // namespace lumi
