#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace lumi::devserver {

// The gift limits' side of each player, in memory: a tracking record for every friend's gift
// the player accepted, which "common/acceptRequest" adds and "common/getViralTrackingRecords"
// lists with the actions left. Gifts sent are not tracked: the local server sends none.
class ViralTracking {
public:
    // The request spec of gifts, and how many accepts its window allows (the demo's figure).
    static constexpr int32_t GIFT_SPEC_ID = 2;
    static constexpr int32_t ACCEPTS_ALLOWED = 5;
    static constexpr int32_t SENDS_ALLOWED = 5;

    // One record per accepted gift, stamped `nowMs`; the records added, as the client reads them.
    Value accepted(const std::string& userId, std::size_t gifts, int64_t nowMs);
    // The answer's fields: both lists and both figures.
    Value records(const std::string& userId) const;

private:
    struct Record {
        std::string id;
        int64_t timestampMs = 0;
    };
    static Value recordObject(const Record& record);

    std::map<std::string, std::vector<Record>> accepted_;
    int64_t nextId_ = 1;
};

}  // namespace lumi::devserver
