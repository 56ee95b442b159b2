#include "slots/dataModel/slots/match/ScatterMatch.h"

#include "core/record/RecordClass.h"
#include "slots/dataModel/spec/Reel.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

const ClassInfo& ScatterMatch::classInfo() {
    static const ClassInfo info = RecordClass<ScatterMatch>("dataModel.slots.match.ScatterMatch")
                                      .extends<BaseMatch>()
                                      .build();
    return info;
}

std::vector<int64_t> ScatterMatch::test(const SlotMachineSpec& spec, int32_t reelSetIndex) const {
    const ReelSet& reels = reelSet(spec, reelSetIndex);
    // The coefficients of the product over the reels of (misses + hits × x): coefficient k
    // sums, over every set of exactly k reels, hits on the set times misses elsewhere.
    std::vector<int64_t> bySetSize{1};
    for (const auto& reel : reels) {
        const int64_t hits = (reel ? countSymbolsByName(*reel) : 0) * static_cast<int64_t>(spec.windowHeight);
        const int64_t misses = length(reel) - hits;
        std::vector<int64_t> next(bySetSize.size() + 1, 0);
        for (std::size_t k = 0; k < bySetSize.size(); ++k) {
            next[k] += bySetSize[k] * misses;
            next[k + 1] += bySetSize[k] * hits;
        }
        bySetSize = std::move(next);
    }
    std::vector<int64_t> out;
    for (std::size_t k = 0; k < counts.size(); ++k) out.push_back(k < bySetSize.size() ? bySetSize[k] : 0);
    return out;
}

}  // namespace lumi
