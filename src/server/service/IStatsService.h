#pragma once

#include <string>

namespace lumi {

// Asks the game server for a player's profile; the answer goes through the envelope only.
class IStatsService {
public:
    virtual ~IStatsService() = default;

    // A blank id sends nothing. `bForce` and `tab` are not used.
    virtual void getPlayerProfile(const std::string& playerId, bool bForce = false,
                                  const std::string& tab = "profile") = 0;
};

}  // namespace lumi
