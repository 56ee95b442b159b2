#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "server/dataModel/GrantableGeneric.h"

namespace lumi {

class ViralRequestSpec;

// What an app request's payload says: the kind and spec of the request, who sent it and when,
// and what it grants. Nothing is granted from it: the server's inbox carries the rewards.
class ViralRecordData : public Record {
    LUMI_RECORD(ViralRecordData)

    std::optional<std::string> type;
    int32_t specId = 0;
    std::optional<std::string> senderId;
    std::optional<Date> created_ts;
    double appData = std::numeric_limits<double>::quiet_NaN();
    double appData2 = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::vector<std::shared_ptr<GrantableGeneric>>> r;

    // The request spec of specId, filled in by the reader; not part of the payload.
    std::shared_ptr<ViralRequestSpec> spec;
};

}  // namespace lumi
