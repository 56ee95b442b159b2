/*
 * Describes the shuffle, a record that adds no fields to ActionData and so does not tell the
 * shoe's new size.
 */
#include "tables/dataModel/action/ShuffleAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ShuffleAction::classInfo() {
    using A = ShuffleAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.ShuffleAction")
                                      .extends<ActionData>()
                                      .build();
    return info;
}

}  // namespace lumi
