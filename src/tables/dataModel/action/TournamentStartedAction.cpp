/*
 * Registers the tournament start record, two whole numbers on top of ActionData, and joins both
 * into its text.
 */
#include "tables/dataModel/action/TournamentStartedAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& TournamentStartedAction::classInfo() {
    using A = TournamentStartedAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.TournamentStartedAction")
                                      .extends<ActionData>()
                                      .field("roundsRemaining", &A::roundsRemaining)
                                      .field("startingChips", &A::startingChips)
                                      .build();
    return info;
}

// Rounds come first, then chips, with one blank between: 10 rounds and 500 chips give "10 500".
std::string TournamentStartedAction::params() const { return std::to_string(roundsRemaining) + " " + std::to_string(startingChips); }

}  // namespace lumi
