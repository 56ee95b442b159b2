#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "server/dataModel/PendingReward.h"

namespace lumi {

// One entry of a claim's answer: the claimed reward, built as its own kind, and whether the
// server granted it.
class AcceptPendingRewardResult : public Record {
    LUMI_RECORD(AcceptPendingRewardResult)

    static constexpr std::string_view SUCCESS = "SUCCESS";
    static constexpr std::string_view FAIL = "FAIL";

    std::shared_ptr<PendingReward> reward;
    std::optional<std::string> result;
    // Kept as the server sends it; no screen reads what was granted from here.
    Value grants;

    bool succeeded() const { return result && *result == SUCCESS; }
};

}  // namespace lumi
