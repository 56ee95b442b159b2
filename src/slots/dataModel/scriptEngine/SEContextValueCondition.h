#pragma once

#include <string>

#include "slots/dataModel/scriptEngine/SECondition.h"

namespace lumi {

// Met, reporting once, when the expression `value` evaluates to true, to the number 1 or to a
// text that reads as 1.
class SEContextValueCondition : public SECondition {
    LUMI_RECORD(SEContextValueCondition)

    std::string value;

    bool check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window, const SEPaylines& paylines,
               const SENudges* nudges, const Report& report) override;
};

}  // namespace lumi
