/*
 * Registers the stand record, a HandAction with two flags of its own.
 */
#include "tables/dataModel/action/StandAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& StandAction::classInfo() {
    using A = StandAction;
    // The forced flag has to be set before action() is read, since it picks between the two names.
    static const ClassInfo info = RecordClass<A>("dataModel.action.StandAction")
                                      .extends<HandAction>()
                                      .field("forced", &A::forced)
                                      .field("onStrategy", &A::onStrategy)
                                      .build();
    return info;
}

}  // namespace lumi
