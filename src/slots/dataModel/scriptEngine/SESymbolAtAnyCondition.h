#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/value/Value.h"
#include "slots/dataModel/scriptEngine/SECondition.h"
#include "slots/dataModel/scriptEngine/SEPattern.h"

namespace lumi {

// SESymbolAtCondition over listed rows and reels: for each entry of `rows` in list order and,
// within it, each entry of `reels` in list order, reports the cell when its symbol name contains
// a match of `symbol`. A list holding the text "*" stands for every reel (every row of the first
// reel); other entries read as whole numbers.
class SESymbolAtAnyCondition : public SECondition {
    LUMI_RECORD(SESymbolAtAnyCondition)

    std::string symbol;
    std::vector<Value> reels;
    std::vector<Value> rows;

    void init(int32_t numReels, const std::vector<int32_t>& rowsPerReel) override;
    bool check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window, const SEPaylines& paylines,
               const SENudges* nudges, const Report& report) override;

private:
    std::vector<int32_t> reels_;
    std::vector<int32_t> rows_;
    SEPattern pattern_;
};

}  // namespace lumi
