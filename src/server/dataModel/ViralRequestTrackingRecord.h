#pragma once

#include <limits>
#include <optional>
#include <string>

#include "core/record/Record.h"

namespace lumi {

// One gift send or gift accept that counts against the player's limits; records are told
// apart by their id.
class ViralRequestTrackingRecord : public Record {
    LUMI_RECORD(ViralRequestTrackingRecord)

    std::optional<std::string> id;
    std::optional<Date> timestamp;
    // How many requests it stands for; NaN when the server sent something that is no number.
    double numRequests = 0;
    // The request spec it belongs to.
    double specId = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::string> requestType;
};

}  // namespace lumi
