/*
 * Describes a hand's turn to act, adding a recommended move and a deadline to HandAction.
 */
#include "tables/dataModel/action/ItsYourTurnAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ItsYourTurnAction::classInfo() {
    using A = ItsYourTurnAction;
    // Neither added field reaches the log, as params() is inherited and gives only seat, hand and
    // buttons.
    static const ClassInfo info = RecordClass<A>("dataModel.action.ItsYourTurnAction")
                                      .extends<HandAction>()
                                      .implements(Deadliner::classInfo())
                                      .field("strategyRecommends", &A::strategyRecommends)
                                      .field("deadline", &A::deadline)
                                      .build();
    return info;
}

}  // namespace lumi
