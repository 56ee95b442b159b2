#pragma once

#include "slots/dataModel/slots/match/BaseMatch.h"

namespace lumi {

// A run from the leftmost reel of any of the match's symbols: for each count in turn, the
// combinations with one of them on each of the first count reels (any stop elsewhere).
class LineScatterMatch : public BaseMatch {
    LUMI_RECORD(LineScatterMatch)

    std::vector<int64_t> test(const SlotMachineSpec& spec, int32_t reelSetIndex) const override;
};

}  // namespace lumi
