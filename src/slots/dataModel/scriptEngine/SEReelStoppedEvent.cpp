/*
 * Decides whether a stopped reel concerns this event, testing when first, then the reel and last
 * the reel set.
 */
#include "slots/dataModel/scriptEngine/SEReelStoppedEvent.h"

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEReelStoppedEvent::classInfo() {
    using E = SEReelStoppedEvent;
    static const ClassInfo info = RecordClass<E>("dataModel.scriptEngine.SEReelStoppedEvent")
                                      .extends<SEEvent>()
                                      .field("reel", &E::reel)
                                      .field("reelSet", &E::reelSet)
                                      .build();
    return info;
}

bool SEReelStoppedEvent::matches(IEvaluator& evaluator, const std::string& currentReelSet, const std::string&,
                                 int32_t stoppedReel, int32_t) {
    if (!whenHolds(evaluator)) return false;
    // Returns ahead of the number conversion, as "*" is not a number, and ahead of the reelSet
    // test.
    if (reel == "*") return true;
    // The text "2" becomes 2 and so passes only for stoppedReel 2.
    if (Coercion::toInt32(Coercion::textToNumber(reel)) != stoppedReel) return false;
    return !reelSet || *reelSet == currentReelSet;
}

}  // namespace lumi
