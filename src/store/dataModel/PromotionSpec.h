#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "store/dataModel/ConditionsData.h"
#include "store/dataModel/PromotionAction.h"

namespace lumi {

// One promotion the server activated: a pop-up ("popup") or a lobby card ("persistent"), its
// action (none buys the offered product), its name, its end (none: it does not end) and its
// show conditions. The show count and whether a showing set the end are the client's own.
class PromotionSpec : public Record {
    LUMI_RECORD(PromotionSpec)

    static constexpr std::string_view POPUP = "popup";
    static constexpr std::string_view PERSISTENT = "persistent";

    double id = 0;
    std::string promotionType = std::string(POPUP);
    std::shared_ptr<PromotionAction> action;
    std::string name;
    std::optional<Date> endDate;
    bool endDateSet = false;
    std::shared_ptr<ConditionsData> showConditions;
    double showCount = 0;

    // The milliseconds from nowMs to the end, never below 0; 0 without an end.
    double getRemainingMs(double nowMs) const;
};

}  // namespace lumi
