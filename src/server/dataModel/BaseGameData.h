#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "server/dataModel/action/ActionData.h"

namespace lumi {

// The base of the server's record of a seated game (a slot machine, a card table): its id,
// its revision, which grows with every change, its state and the game's recent actions.
//
// Each action names its record class under "type" (not "_type"), looked up in the package
// "dataModel.action".
class BaseGameData : public Record {
    LUMI_RECORD(BaseGameData)

    int32_t id = 0;
    int32_t revision = 0;
    std::optional<std::string> status;
    std::optional<Date> serverTime;
    std::optional<std::string> state;
    std::optional<Date> lastSocialEventTime;
    std::vector<std::shared_ptr<ActionData>> actions;
};

}  // namespace lumi
