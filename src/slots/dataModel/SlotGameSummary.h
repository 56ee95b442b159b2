#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "server/dataModel/IDataModel.h"
#include "server/dataModel/PlayerIdentity.h"
#include "slots/dataModel/SlotMachinePlayer.h"

namespace lumi {

// One open slot game or tournament of the tournament listings: the game to sit at, its
// machine, its seated players and when it ends. The other fields are carried as sent.
class SlotGameSummary : public Record, public IDataModel {
    LUMI_RECORD(SlotGameSummary)

    bool active = false;
    int32_t botCount = 0;
    int32_t gameId = 0;
    std::optional<std::string> gameSpecClass;
    int32_t gameSpecId = 0;
    int32_t humanPlayerCount = 0;
    int32_t maxPlayers = 0;
    bool open = false;
    int32_t playerCounter = 0;
    std::vector<std::shared_ptr<PlayerIdentity>> playerIds;
    std::vector<std::shared_ptr<SlotMachinePlayer>> players;
    std::optional<Date> tournamentStart;
    std::optional<Date> tournamentEnd;
    std::optional<Date> updateTime;
};

}  // namespace lumi
