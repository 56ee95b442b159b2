/*
 * Gives the slot game's tournament end its own class name.
 */
#include "slots/dataModel/action/SlotsTournamentEndedAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

// Adds no fields, since the standings come with the TournamentEndedAction it extends.
const ClassInfo& SlotsTournamentEndedAction::classInfo() {
    static const ClassInfo info = RecordClass<SlotsTournamentEndedAction>("dataModel.action.SlotsTournamentEndedAction")
                                      .extends<TournamentEndedAction>()
                                      .build();
    return info;
}

}  // namespace lumi
