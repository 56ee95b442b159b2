/*
 * Declares a service that sends a player id and ignores what the answer holds.
 */
#pragma once

#include "server/service/BaseService.h"
#include "server/service/IStatsService.h"

namespace lumi {

// POST "common/playerProfile"; nobody is called back.
class StatsService : public BaseService, public IStatsService {
public:
    static constexpr const char* PLAYER_PROFILE = "common/playerProfile";
    static constexpr const char* SLOTS_ACTION_PREFIX = "slots/";

    using BaseService::BaseService;

    // An empty or blank id sends no request.
    void getPlayerProfile(const std::string& playerId, bool bForce = false, const std::string& tab = "profile") override;

protected:
    // No callback is dispatched, as getPlayerProfile hands none to requestURL.
    void handleLoadComplete(const Value&) override {}
};

}  // namespace lumi
