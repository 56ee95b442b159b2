#pragma once

#include "slots/dataModel/scriptEngine/SEPaylinesWithSymbolCountCondition.h"

namespace lumi {

// The opposite test, with the same keys: met, reporting once, when no payline starts with
// `symbolCount` cells among `symbols`; an empty `symbols` is never met.
class SEPaylinesWithoutSymbolCountCondition : public SEPaylinesWithSymbolCountCondition {
    LUMI_RECORD(SEPaylinesWithoutSymbolCountCondition)

    bool check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window, const SEPaylines& paylines,
               const SENudges* nudges, const Report& report) override;
};

}  // namespace lumi
