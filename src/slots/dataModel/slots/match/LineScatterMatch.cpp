/*
 * Counts runs from the left by multiplying one factor per reel, once for each requested count.
 */
#include "slots/dataModel/slots/match/LineScatterMatch.h"

#include "core/record/RecordClass.h"
#include "slots/dataModel/spec/Reel.h"

namespace lumi {

const ClassInfo& LineScatterMatch::classInfo() {
    static const ClassInfo info = RecordClass<LineScatterMatch>("dataModel.slots.match.LineScatterMatch")
                                      .extends<BaseMatch>()
                                      .build();
    return info;
}

std::vector<int64_t> LineScatterMatch::test(const SlotMachineSpec& spec, int32_t reelSetIndex) const {
    const ReelSet& reels = reelSet(spec, reelSetIndex);
    std::vector<int64_t> out;
    for (int32_t count : counts) {
        int64_t product = 1;
        for (std::size_t r = 0; r < reels.size(); ++r) {
            const bool inRun = static_cast<int64_t>(r) < count;
            // With three reels of 10 stops and 2, 3 and 1 matching ones, a count of 2 gives 2 × 3
            // × 10 = 60. The third reel is free, so runs of three are included. A null reel makes
            // the product 0.
            product *= inRun ? (reels[r] ? countSymbolsByName(*reels[r]) : 0) : length(reels[r]);
        }
        out.push_back(product);
    }
    return out;
}

}  // namespace lumi
