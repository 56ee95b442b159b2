#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/action/Deadliner.h"
#include "tables/dataModel/action/HandAction.h"

namespace lumi {

// A card dealt to a hand, with the hand's possible totals after it.
class DealAction : public HandAction, public Deadliner {
    LUMI_RECORD(DealAction)

    std::optional<Date> deadline;
    int32_t cardNumber = 0;
    std::optional<std::string> card;
    std::optional<std::string> strategyRecommends;
    std::optional<std::vector<int32_t>> handValues;

    std::string action() const override { return "DealAction"; }
    std::string params() const override;
    std::optional<Date> getDeadline() const override { return deadline; }
};

}  // namespace lumi
