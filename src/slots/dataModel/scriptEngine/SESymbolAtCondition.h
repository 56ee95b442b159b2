#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "slots/dataModel/scriptEngine/SECondition.h"
#include "slots/dataModel/scriptEngine/SEPattern.h"

namespace lumi {

// Met when some cell of the range shows a symbol whose name contains a match of the pattern
// `symbol`; reports every such cell (the pattern text, its reel and row), row by row from the
// top and left to right within a row. `reel` and `row` are an index or "*" for every reel (row);
// an index that is absent or no number reads 0.
class SESymbolAtCondition : public SECondition {
    LUMI_RECORD(SESymbolAtCondition)

    std::string symbol;
    std::string reel;
    std::string row;

    void init(int32_t numReels, const std::vector<int32_t>& rowsPerReel) override;
    bool check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window, const SEPaylines& paylines,
               const SENudges* nudges, const Report& report) override;

private:
    std::vector<int32_t> reels_;
    std::vector<int32_t> rows_;
    SEPattern pattern_;
};

}  // namespace lumi
