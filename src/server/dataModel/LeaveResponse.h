#pragma once

#include <map>
#include <string>

#include "server/dataModel/Response.h"

namespace lumi {

// The answer when the player leaves a game: the envelope and the new amount of each currency
// ("CHIPS", "TOURNAMENT_CHIPS"), which the game services write into the player model.
class LeaveResponse : public Response {
    LUMI_RECORD(LeaveResponse)

    std::map<std::string, double> currencies;
};

}  // namespace lumi
