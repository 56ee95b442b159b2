/*
 * Describes the pause-music action to the record system, adding the when and suffix keys to those
 * of SEAction.
 */
#include "slots/dataModel/scriptEngine/SEPauseMusicAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEPauseMusicAction::classInfo() {
    using A = SEPauseMusicAction;
    // A function-local static is built on the first call and then shared by later ones.
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEPauseMusicAction")
                                      .extends<SEAction>()
                                      .field("when", &A::when)
                                      .field("suffix", &A::suffix)
                                      .build();
    return info;
}

}  // namespace lumi
