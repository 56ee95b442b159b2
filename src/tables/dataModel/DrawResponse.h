#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"
#include "server/dataModel/Response.h"
#include "tables/dataModel/DrinksData.h"

namespace lumi {

// The answer to a video poker draw: the final hand, the paytable row it won on (from 1; 0
// for none), the prize and the balance and experience at the end of the hand.
class DrawResponse : public Response {
    LUMI_RECORD(DrawResponse)

    static constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

    std::vector<std::string> hand;
    int32_t winningPayline = 0;
    double prizeAmount = 0;
    double newBalance = NONE;
    double progressiveJackpotAmount = 0;
    uint32_t xp = 0;
    uint32_t endingXp = 0;
    std::optional<std::string> ogRewardSignedData;
    bool bigWin = false;
    int32_t anticipateAt = 0;
    std::map<std::string, std::shared_ptr<DrinksData>> drinkData;
    std::optional<Date> ended;
    uint32_t specId = 0;
    std::vector<std::string> matchedHand;
    std::vector<std::string> dealtHand;
    double wager = NONE;
    double originalBalance = NONE;
    std::optional<std::string> currency;
    Value description;
};

}  // namespace lumi
