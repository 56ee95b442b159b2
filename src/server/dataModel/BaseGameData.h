#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "server/dataModel/IDataModel.h"
#include "server/dataModel/action/ActionData.h"

namespace lumi {

// The record of a seated game: its id and revision (which grows with every change), status
// and state, the server's time, and the game actions to play, each named by its "type" (not
// "_type") among the action records of the package "dataModel.action".
class BaseGameData : public Record, public IDataModel {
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
