/*
 * Describes the tournament-ended action to the record system. The description is a static built on
 * the first call; it extends ActionData's and adds the results list.
 */
#include "slots/dataModel/action/TournamentEndedAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& TournamentEndedAction::classInfo() {
    static const ClassInfo info = RecordClass<TournamentEndedAction>("dataModel.action.TournamentEndedAction")
                                      .extends<ActionData>()
                                      .field("results", &TournamentEndedAction::results)
                                      .build();
    return info;
}

}  // namespace lumi
