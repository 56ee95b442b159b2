#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// One kind of social request between friends: its kind name, its dialog texts, how long an app
// request of it stays valid and how many may be sent and accepted within a window of minutes.
// The client reads the kind, the validity and the windows; the other fields are carried along.
class ViralRequestSpec : public BaseSpec {
    LUMI_RECORD(ViralRequestSpec)

    static constexpr std::string_view INVITE = "invite";
    static constexpr int32_t INVITE_ID = 1;
    static constexpr std::string_view SEND_FREE_CHIPS = "sendFreeChips";
    static constexpr int32_t SEND_FREE_CHIPS_ID = 2;
    static constexpr std::string_view REQUEST_CHIPS = "requestChips";
    static constexpr int32_t REQUEST_CHIPS_ID = 3;

    std::optional<std::string> requestType;
    std::optional<std::string> requestDialogTitle;
    std::optional<std::string> requestMessage;
    std::optional<std::string> icon;
    int32_t hoursBetweenSends = 0;
    // Days an app request of this kind stays valid.
    int32_t validDurationDays = 0;
    std::optional<std::string> _comment;
    std::optional<std::string> rewardType;
    int32_t minBetQualifier = 0;
    double chipsAmount = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::string> giftSendLimitExperiment;
    std::optional<std::string> experimentVariable;
    // The send window (0 minutes counts every record) and the sends allowed in it.
    int32_t minutesSends = 0;
    int32_t numberSends = 0;
    // The accept window and the accepts allowed in it.
    int32_t minutesAccepts = 0;
    int32_t numberAccepts = 0;
    // Further request specs whose sends or accepts count in the same windows.
    std::optional<std::vector<int32_t>> accumulativeSpecs;
    // App-to-user requests.
    bool a2u = false;
};

}  // namespace lumi
