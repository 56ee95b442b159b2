#pragma once

#include <cstdint>
#include <vector>

#include "slots/dataModel/slots/MachineExtraInfo.h"

namespace lumi {

// Which reels show another reel's strip: entry i of matchTo is the reel whose strip reel i
// shows (-1 for none), entry i of areMatched whether reel i is matched.
class ReelMatchInfo : public MachineExtraInfo {
    LUMI_RECORD(ReelMatchInfo)

    std::vector<bool> areMatched;
    std::vector<int32_t> matchTo;
};

}  // namespace lumi
