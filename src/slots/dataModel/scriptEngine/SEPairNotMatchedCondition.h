#pragma once

#include "slots/dataModel/scriptEngine/SEPairCheckCondition.h"

namespace lumi {

// Met, reporting once (empty name, reel -1, the row), when the row `row` does not show both
// patterns, a cell also counting for a pattern when it matches "Wild_" followed by the pattern;
// not met, and silent, when it shows both. An empty pattern is met without a report. A pattern
// that does not compile is never met. Its preconditions are not consulted.
class SEPairNotMatchedCondition : public SEPairCheckCondition {
    LUMI_RECORD(SEPairNotMatchedCondition)

    void init(int32_t numReels, const std::vector<int32_t>& rowsPerReel) override;
    bool check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window, const SEPaylines& paylines,
               const SENudges* nudges, const Report& report) override;

private:
    SEPattern firstWild_;
    SEPattern secondWild_;
};

}  // namespace lumi
