/*
 * Tests the nudge of one configured reel. The nudges come as a pointer that may be null, so check
 * makes sure of the list and of the index before it reads the entry.
 */
#include "slots/dataModel/scriptEngine/SEReelHasNudgeCondition.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEReelHasNudgeCondition::classInfo() {
    static const ClassInfo info = RecordClass<SEReelHasNudgeCondition>("dataModel.scriptEngine.SEReelHasNudgeCondition")
                                      .extends<SECondition>()
                                      .field("reel", &SEReelHasNudgeCondition::reel)
                                      .build();
    return info;
}

bool SEReelHasNudgeCondition::check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window,
                                    const SEPaylines& paylines, const SENudges* nudges, const Report& report) {
    if (!preconditionsHold(evaluator, reelSet, window, paylines, nudges)) return false;
    // The sign is tested before the cast, since -1 would become a huge std::size_t; with 5 nudges,
    // reels 0 to 4 pass.
    if (!nudges || reel < 0 || static_cast<std::size_t>(reel) >= nudges->size()) return false;
    if ((*nudges)[static_cast<std::size_t>(reel)] == 0) return false;
    // The match is reported with reel -1, not with the tested reel.
    report(evaluator, reelSet, "", -1, -1);
    return true;
}

}  // namespace lumi
