/*
 * Builds the description of the control action once: SEAction's reel, row and delay, followed by
 * an id and properties, each registered under the name of its member.
 */
#include "slots/dataModel/scriptEngine/SEModifyControlAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEModifyControlAction::classInfo() {
    using A = SEModifyControlAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEModifyControlAction")
                                      .extends<SEAction>()
                                      .field("id", &A::id)
                                      .field("properties", &A::properties)
                                      .build();
    return info;
}

}  // namespace lumi
