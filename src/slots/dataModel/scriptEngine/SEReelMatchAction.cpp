/*
 * Describes the reel-match action's two integer keys to the record system, next to those of
 * SEAction; both members start at 0, so an unset one cannot be told from reel 0.
 */
#include "slots/dataModel/scriptEngine/SEReelMatchAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEReelMatchAction::classInfo() {
    using A = SEReelMatchAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEReelMatchAction")
                                      .extends<SEAction>()
                                      .field("targetReel", &A::targetReel)
                                      .field("matchTo", &A::matchTo)
                                      .build();
    return info;
}

}  // namespace lumi
