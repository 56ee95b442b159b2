#pragma once

#include "slots/dataModel/scriptEngine/SECondition.h"

namespace lumi {

// Always met, reporting once (empty name, reel and row -1); its preconditions are not consulted.
class SETrueCondition : public SECondition {
    LUMI_RECORD(SETrueCondition)

    bool check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window, const SEPaylines& paylines,
               const SENudges* nudges, const Report& report) override;
};

}  // namespace lumi
