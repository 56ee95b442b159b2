#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumi {

// What the rewarded-video service is told about the signed-in player: the player model as far
// as ads care, handed over by the login flow (which sees the model) to a service bound here.
struct AdPlayer {
    static constexpr std::string_view GENDER_NOT_DEFINED = "NOT_DEFINED";

    std::string playerId;
    int32_t level = 0;
    double totalPurchaseAmountInUSD = 0;
    int32_t age = -1;  // -1: not known
    std::string gender{GENDER_NOT_DEFINED};
    std::optional<double> creationDateMs;  // milliseconds since the Unix epoch
    std::vector<std::pair<std::string, std::string>> custom;
};

}  // namespace lumi
