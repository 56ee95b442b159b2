/*
 * Registers the record that announces a tournament and shows its start as a time of day.
 */
#include "tables/dataModel/action/TournamentSoonAction.h"

#include "core/record/RecordClass.h"
#include "slots/command/slots/TournamentTime.h"

namespace lumi {

const ClassInfo& TournamentSoonAction::classInfo() {
    using A = TournamentSoonAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.TournamentSoonAction")
                                      .extends<ActionData>()
                                      .field("startingChips", &A::startingChips)
                                      .field("deadline", &A::deadline)
                                      .build();
    return info;
}

// The optional deadline is handed over as it is, so the absent case is left to timeOfDay. The
// starting chips are not part of the text.
std::string TournamentSoonAction::params() const { return TournamentTime::timeOfDay(deadline); }

}  // namespace lumi
