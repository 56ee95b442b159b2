/*
 * Supplies a condition that succeeds without looking at the window, paylines or nudges.
 */
#include "slots/dataModel/scriptEngine/SETrueCondition.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SETrueCondition::classInfo() {
    static const ClassInfo info =
        RecordClass<SETrueCondition>("dataModel.scriptEngine.SETrueCondition").extends<SECondition>().build();
    return info;
}

bool SETrueCondition::check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow&, const SEPaylines&,
                            const SENudges*, const Report& report) {
    // The empty name and -1 mean no cell, the same values ScriptEngine passes for events without
    // one.
    report(evaluator, reelSet, "", -1, -1);
    return true;
}

}  // namespace lumi
