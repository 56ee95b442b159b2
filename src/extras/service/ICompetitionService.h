#pragma once

#include <cstdint>
#include <string_view>

#include "server/service/ServiceCallback.h"

namespace lumi {

// Asks the game server for the current game of a competition.
class ICompetitionService {
public:
    static constexpr std::string_view REQUEST_COMPETITION = "slots/competition/get";
    static constexpr int64_t NO_COMPETITION = -1;

    virtual ~ICompetitionService() = default;
    // True while a request of this service is in flight.
    virtual bool alreadyAsking() const = 0;
    // Asks for the competition the caller follows (NO_COMPETITION when none yet) under the
    // competition spec in force. The success function receives the CompetitionSummary, the
    // failure function nothing, both on the next frame; while a request is in flight the
    // failure function runs before this returns and nothing is sent.
    virtual void getCurrentStateOf(int32_t specId, int64_t competitionId, ServiceCallback success = {},
                                   ServiceCallback failure = {}) = 0;
};

}  // namespace lumi
