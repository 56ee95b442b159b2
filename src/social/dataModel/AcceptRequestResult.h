#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "server/dataModel/ViralRequestPendingReward.h"

namespace lumi {

// The outcome of accepting one social request: the friend's gift and what it granted.
class AcceptRequestResult : public Record {
    LUMI_RECORD(AcceptRequestResult)

    static constexpr std::string_view FAIL = "FAIL";
    static constexpr std::string_view SUCCESS = "SUCCESS";

    std::shared_ptr<ViralRequestPendingReward> reward;
    // Kept as the server sends it.
    Value grants;
    std::optional<std::string> result;
    std::optional<std::string> message;
};

}  // namespace lumi
