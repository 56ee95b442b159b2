/*
 * Binds the script keys "when" and "suffix" to the action that resumes music; there is no key for
 * a track name, so a script cannot choose one here.
 */
#include "slots/dataModel/scriptEngine/SEUnpauseMusicAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEUnpauseMusicAction::classInfo() {
    using A = SEUnpauseMusicAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEUnpauseMusicAction")
                                      .extends<SEAction>()
                                      .field("when", &A::when)
                                      .field("suffix", &A::suffix)
                                      .build();
    return info;
}

}  // namespace lumi
