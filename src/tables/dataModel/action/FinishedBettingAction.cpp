/*
 * Describes the close of betting, a table-wide event without own fields, since it extends
 * ActionData and not HandAction.
 */
#include "tables/dataModel/action/FinishedBettingAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& FinishedBettingAction::classInfo() {
    using A = FinishedBettingAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.FinishedBettingAction")
                                      .extends<ActionData>()
                                      .build();
    return info;
}

}  // namespace lumi
