/*
 * Describes a tied hand, which adds no fields but, unlike a loss, carries the balance of its
 * ChipsAction parent.
 */
#include "tables/dataModel/action/PushAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PushAction::classInfo() {
    using A = PushAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.PushAction")
                                      .extends<ChipsAction>()
                                      .build();
    return info;
}

}  // namespace lumi
