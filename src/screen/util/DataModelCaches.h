#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/util/ITimerSource.h"
#include "server/util/TTLCache.h"

namespace lumi {

// The name caches that every data model shares: a reference text to its segments, a name to
// its braced form «{name}», a braced name to its plain form. Entries live 3600 s after their
// last use, swept every 360 s; they hold only what follows from their key, so an expiry never
// changes a result. Until a timer source that fires is given they never expire.
class DataModelCaches {
public:
    static constexpr double kLifetimeSeconds = 3600;

    explicit DataModelCaches(ITimerSource& timers);

    TTLCache<std::string, std::vector<std::string>> segments;
    TTLCache<std::string, std::string> braced;
    TTLCache<std::string, std::string> plain;

    static DataModelCaches& shared();
    // Moves the shared caches onto this source (they start empty); it must outlive its use.
    static void setTimerSource(ITimerSource& timers);
    static ITimerSource& timerSource();
    // Back onto timers that never fire (the caches start empty).
    static void useStillTimers();
};

}  // namespace lumi
