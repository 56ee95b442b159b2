/*
 * Describes a hand that is ready, adding a recommended move to HandAction; unlike
 * ItsYourTurnAction it has no deadline.
 */
#include "tables/dataModel/action/ReadyToPlayAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ReadyToPlayAction::classInfo() {
    using A = ReadyToPlayAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.ReadyToPlayAction")
                                      .extends<HandAction>()
                                      .field("strategyRecommends", &A::strategyRecommends)
                                      .build();
    return info;
}

}  // namespace lumi
