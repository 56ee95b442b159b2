#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/dataModel/PlayerIdentity.h"

namespace lumi {

// The player at a seat of a table: an identity with its tournament entry, if any (the class
// is one of the TournamentClass names). The dealer is one too, "Dealer" with user id "0".
class TablePlayer : public PlayerIdentity {
    LUMI_RECORD(TablePlayer)

    std::optional<std::string> tournamentClass;
    int32_t tournamentEntryId = 0;
    bool botsAllowed = true;
};

}  // namespace lumi
