#pragma once

#include <string>

#include "slots/dataModel/scriptEngine/SECondition.h"

namespace lumi {

// Met, reporting once, when the current reel set has the name `reelSet` or `reelSet` is "*".
class SEReelSetCondition : public SECondition {
    LUMI_RECORD(SEReelSetCondition)

    std::string reelSet;

    bool check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window, const SEPaylines& paylines,
               const SENudges* nudges, const Report& report) override;
};

}  // namespace lumi
