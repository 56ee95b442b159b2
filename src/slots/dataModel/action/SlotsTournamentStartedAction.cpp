/*
 * Describes the action that opens a tournament as a record on top of ActionData.
 */
#include "slots/dataModel/action/SlotsTournamentStartedAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotsTournamentStartedAction::classInfo() {
    using A = SlotsTournamentStartedAction;
    // Built once and then shared. The end time is optional, so readers must allow for its absence.
    static const ClassInfo info = RecordClass<A>("dataModel.action.SlotsTournamentStartedAction")
                                      .extends<ActionData>()
                                      .field("startingChips", &A::startingChips)
                                      .field("tournamentEndTime", &A::tournamentEndTime)
                                      .build();
    return info;
}

}  // namespace lumi
