#pragma once

#include "slots/dataModel/slots/match/BaseMatch.h"

namespace lumi {

// A run of one symbol from the leftmost reel: for each symbol in turn and each count in turn,
// the combinations with that symbol on each of the first count reels (any stop elsewhere).
class LineMatch : public BaseMatch {
    LUMI_RECORD(LineMatch)

    std::vector<int64_t> test(const SlotMachineSpec& spec, int32_t reelSetIndex) const override;
};

}  // namespace lumi
