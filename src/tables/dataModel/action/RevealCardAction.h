#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/dataModel/action/ActionData.h"

namespace lumi {

// A card of a hand turned over, with the hand's totals after it. It names a seat and a hand
// but is not a hand action: it moves no active seat and gives no buttons.
class RevealCardAction : public ActionData {
    LUMI_RECORD(RevealCardAction)

    std::optional<std::vector<int32_t>> handValues;
    int32_t cardNumber = 0;
    std::optional<std::string> card;
    int32_t seat = 0;
    int32_t hand = 0;

    std::string action() const override { return "RevealCardAction"; }
    std::string params() const override;
};

}  // namespace lumi
