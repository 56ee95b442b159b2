#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tables/dataModel/action/ChipsAction.h"

namespace lumi {

// A hand split in two: the new hand's number and the totals of both.
class SplitAction : public ChipsAction {
    LUMI_RECORD(SplitAction)

    int32_t newHandNumber = 0;
    std::optional<std::string> card;
    std::optional<std::string> newCard;
    std::optional<std::vector<int32_t>> handValues;
    std::optional<std::vector<int32_t>> newHandValues;
    std::optional<std::string> strategyRecommends;
    bool onStrategy = false;

    std::string action() const override { return "SplitAction"; }
    std::string params() const override;
};

}  // namespace lumi
