#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

// The record of a seated game: its id and revision, status and state, the server's time,
// and the game actions to play, each named by its "type" among the action records.
class BaseGameData : public Record {
    LUMI_RECORD(BaseGameData)

    int32_t id = 0;
    int32_t revision = 0;
    std::optional<std::string> status;
    std::optional<Date> serverTime;
    std::optional<std::string> state;
    std::optional<Date> lastSocialEventTime;
    std::vector<Value> actions;
};

}  // namespace lumi
