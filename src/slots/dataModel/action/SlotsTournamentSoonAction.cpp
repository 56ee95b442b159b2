/*
 * Binds the record's two field names to their members on top of what ActionData describes, and
 * turns the deadline into the action's parameter text through TournamentTime.
 */
#include "slots/dataModel/action/SlotsTournamentSoonAction.h"

#include "core/record/RecordClass.h"
#include "slots/command/slots/TournamentTime.h"

namespace lumi {

const ClassInfo& SlotsTournamentSoonAction::classInfo() {
    using A = SlotsTournamentSoonAction;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const ClassInfo info = RecordClass<A>("dataModel.action.SlotsTournamentSoonAction")
                                      .extends<ActionData>()
                                      .field("startingChips", &A::startingChips)
                                      .field("deadline", &A::deadline)
                                      .build();
    return info;
}

std::string SlotsTournamentSoonAction::params() const { return TournamentTime::timeOfDay(deadline); }

}  // namespace lumi
