/*
 * Binds the same three script keys as the stop-by-id action, but under a record class of its own.
 * That separate description lets ScriptEngine pick a different handler, although the fields are
 * identical.
 */
#include "slots/dataModel/scriptEngine/SEStopSoundCollectionAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEStopSoundCollectionAction::classInfo() {
    using A = SEStopSoundCollectionAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEStopSoundCollectionAction")
                                      .extends<SEAction>()
                                      .field("when", &A::when)
                                      .field("sound", &A::sound)
                                      .field("suffix", &A::suffix)
                                      .build();
    return info;
}

}  // namespace lumi
