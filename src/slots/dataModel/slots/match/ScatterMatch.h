#pragma once

#include "slots/dataModel/slots/match/BaseMatch.h"

namespace lumi {

// The match's symbols anywhere in the window: entry k counts the combinations in which exactly
// k reels show one of them in their windowHeight visible rows (a strip stop counts once per
// visible row it can stand in).
class ScatterMatch : public BaseMatch {
    LUMI_RECORD(ScatterMatch)

    std::vector<int64_t> test(const SlotMachineSpec& spec, int32_t reelSetIndex) const override;
};

}  // namespace lumi
