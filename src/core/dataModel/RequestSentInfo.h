#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"

namespace lumi {

// A game request the social network's dialog sent: the request spec, the recipients, and
// whether the dialog failed instead (then nothing is confirmed to the game server).
class RequestSentInfo : public Record {
    LUMI_RECORD(RequestSentInfo)

    int32_t requestSpecId = 0;
    std::vector<std::string> recipientIds;
    std::vector<std::string> recipientNames;
    bool facebookError = false;
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::optional<std::string> signedData;
};

}  // namespace lumi
