/*
 * Negates the payline search of its base but keeps the same gates, so it is not the plain negation
 * of the base's check: when the preconditions fail or symbols is empty, both conditions are unmet.
 */
#include "slots/dataModel/scriptEngine/SEPaylinesWithoutSymbolCountCondition.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEPaylinesWithoutSymbolCountCondition::classInfo() {
    static const ClassInfo info =
        RecordClass<SEPaylinesWithoutSymbolCountCondition>("dataModel.scriptEngine.SEPaylinesWithoutSymbolCountCondition")
            .extends<SEPaylinesWithSymbolCountCondition>()
            .build();
    return info;
}

bool SEPaylinesWithoutSymbolCountCondition::check(IEvaluator& evaluator, const std::string& reelSet,
                                                  const SEWindow& window, const SEPaylines& paylines,
                                                  const SENudges* nudges, const Report& report) {
    if (!preconditionsHold(evaluator, reelSet, window, paylines, nudges)) return false;
    // When there are no paylines, none reaches the count, so the condition is met.
    if (symbols.empty() || somePaylineReaches(window, paylines)) return false;
    report(evaluator, reelSet, "", -1, -1);
    return true;
}

}  // namespace lumi
