/*
 * Describes a bust without fields beyond HandAction's, whose seat, hand and button text it also
 * inherits for the log.
 */
#include "tables/dataModel/action/BustAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& BustAction::classInfo() {
    using A = BustAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.BustAction")
                                      .extends<HandAction>()
                                      .build();
    return info;
}

}  // namespace lumi
