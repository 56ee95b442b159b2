#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "slots/dataModel/scriptEngine/SECondition.h"
#include "slots/dataModel/scriptEngine/SEPattern.h"

namespace lumi {

// Met, reporting once (empty name, reel -1, the row), when on the row `row` some cell matches
// the pattern `firstSymbol` and some cell, possibly the same, matches `secondSymbol`; an empty
// pattern is never met.
class SEPairCheckCondition : public SECondition {
    LUMI_RECORD(SEPairCheckCondition)

    std::string firstSymbol;
    std::string secondSymbol;
    int32_t row = 0;

    void init(int32_t numReels, const std::vector<int32_t>& rowsPerReel) override;
    bool check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window, const SEPaylines& paylines,
               const SENudges* nudges, const Report& report) override;

protected:
    struct Found {
        bool first = false;
        bool second = false;
    };
    // Which patterns some cell of the row matches: a cell counts for a pattern when it matches
    // the pattern itself or, with its alternative, the alternative.
    Found scanRow(const SEWindow& window, const SEPattern& first, const SEPattern& second, const SEPattern* firstOr,
                  const SEPattern* secondOr) const;
    bool patternsGiven() const { return !firstSymbol.empty() && !secondSymbol.empty(); }

    SEPattern first_;
    SEPattern second_;
};

}  // namespace lumi
