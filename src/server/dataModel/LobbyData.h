#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"

namespace lumi {

// The server's override of the lobby: the featured machine, the machine and tournament
// lists, and the page type.
class LobbyData : public Record {
    LUMI_RECORD(LobbyData)

    int32_t featuredID = 0;
    std::vector<int32_t> slotIDs;
    std::vector<int32_t> tournamentIDs;
    std::optional<std::string> style;
};

}  // namespace lumi
