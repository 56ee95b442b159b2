#pragma once

#include <cstdint>

#include "slots/dataModel/scriptEngine/SECondition.h"

namespace lumi {

// Met, reporting once, when nudges are given and the nudge of `reel` is not 0; a reel outside
// the nudges, or no nudges at all (every phase but the nudge phase), is not met.
class SEReelHasNudgeCondition : public SECondition {
    LUMI_RECORD(SEReelHasNudgeCondition)

    int32_t reel = 0;

    bool check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window, const SEPaylines& paylines,
               const SENudges* nudges, const Report& report) override;
};

}  // namespace lumi
