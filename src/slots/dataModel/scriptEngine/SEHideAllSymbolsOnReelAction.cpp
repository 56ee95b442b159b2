/*
 * Builds the description of the hide action: SEAction's fields plus the fade's duration, which is
 * a number, unlike the delay text, and stays NaN when none is given.
 */
#include "slots/dataModel/scriptEngine/SEHideAllSymbolsOnReelAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEHideAllSymbolsOnReelAction::classInfo() {
    using A = SEHideAllSymbolsOnReelAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEHideAllSymbolsOnReelAction")
                                      .extends<SEAction>()
                                      .field("duration", &A::duration)
                                      .build();
    return info;
}

}  // namespace lumi
