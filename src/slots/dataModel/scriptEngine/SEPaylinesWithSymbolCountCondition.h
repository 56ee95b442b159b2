#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "slots/dataModel/scriptEngine/SECondition.h"

namespace lumi {

// Met, reporting once, when some payline starts, from reel 0, with at least `symbolCount`
// consecutive cells whose symbol names are exactly among `symbols`; an empty `symbols` is never
// met. The count of a payline stops at its first cell that is not among them, or that lies
// outside the window.
class SEPaylinesWithSymbolCountCondition : public SECondition {
    LUMI_RECORD(SEPaylinesWithSymbolCountCondition)

    std::vector<std::string> symbols;
    int32_t symbolCount = 0;

    bool check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window, const SEPaylines& paylines,
               const SENudges* nudges, const Report& report) override;

protected:
    // Whether some payline reaches the count (symbols not empty).
    bool somePaylineReaches(const SEWindow& window, const SEPaylines& paylines) const;
};

}  // namespace lumi
