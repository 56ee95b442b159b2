/*
 * Tests the name of the current reel set. The parameter is called current here because the
 * header's name for it, reelSet, would hide the field that it is compared with.
 */
#include "slots/dataModel/scriptEngine/SEReelSetCondition.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEReelSetCondition::classInfo() {
    static const ClassInfo info = RecordClass<SEReelSetCondition>("dataModel.scriptEngine.SEReelSetCondition")
                                      .extends<SECondition>()
                                      .field("reelSet", &SEReelSetCondition::reelSet)
                                      .build();
    return info;
}

bool SEReelSetCondition::check(IEvaluator& evaluator, const std::string& current, const SEWindow& window,
                               const SEPaylines& paylines, const SENudges* nudges, const Report& report) {
    if (!preconditionsHold(evaluator, current, window, paylines, nudges)) return false;
    // The comparison is exact, and "*" is special only as the whole text: "Free*" matches just a
    // set of that very name.
    if (reelSet != "*" && reelSet != current) return false;
    // Reports the actual set name, even when the field is "*".
    report(evaluator, current, "", -1, -1);
    return true;
}

}  // namespace lumi
