#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

// The player's segment for ad targeting, from the login answer's "segmentData".
class AdSegmentData : public Record {
    LUMI_RECORD(AdSegmentData)

    static constexpr std::string_view GENDER_NOT_DEFINED = "NOT_DEFINED";
    static constexpr int32_t AGE_NOT_DEFINED = -1;

    double totalPurchaseAmountInUSD = 0;
    std::string gender{GENDER_NOT_DEFINED};
    int32_t age = AGE_NOT_DEFINED;
    std::optional<Date> creationDate;
    // Extra key-value pairs, passed on one by one; none when unset.
    Value custom;
};

}  // namespace lumi
