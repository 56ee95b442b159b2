#pragma once

#include <cstdint>
#include <memory>

#include "extras/dataModel/spec/Durations.h"
#include "extras/dataModel/spec/PrizePool.h"
#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// One kind of competition game: its phase lengths, the seated players it needs before it
// starts and how its pool is paid. playerCount is the server's; the client reads it nowhere.
class CompetitionSpec : public BaseSpec {
    LUMI_RECORD(CompetitionSpec)

    std::shared_ptr<Durations> durations;
    int32_t playerCount = 0;
    int32_t playersNeeded = 0;
    std::shared_ptr<PrizePool> prizePool;
};

}  // namespace lumi
