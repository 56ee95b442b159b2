#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/action/Deadliner.h"
#include "tables/dataModel/action/HandAction.h"

namespace lumi {

// A hand took a card; the card itself reaches the hand by its deal.
class HitAction : public HandAction, public Deadliner {
    LUMI_RECORD(HitAction)

    std::optional<Date> deadline;
    int32_t cardNumber = 0;
    std::optional<std::string> card;
    std::optional<std::string> strategyRecommends;
    std::optional<std::vector<int32_t>> handValues;
    bool onStrategy = false;

    std::string action() const override { return "HitAction"; }
    std::string params() const override;
    std::optional<Date> getDeadline() const override { return deadline; }
};

}  // namespace lumi
