/*
 * Describes the action's single key to the record system: context is held as one object, so the
 * names inside it are data and not fields of this record.
 */
#include "slots/dataModel/scriptEngine/SESetContextValueAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SESetContextValueAction::classInfo() {
    using A = SESetContextValueAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SESetContextValueAction")
                                      .extends<SEAction>()
                                      .field("context", &A::context)
                                      .build();
    return info;
}

}  // namespace lumi
