/*
 * Registers the bust-out record, which ties a player and a seat to a list of tournament results,
 * and gives the seat as its text.
 */
#include "tables/dataModel/action/TournamentBustOutAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& TournamentBustOutAction::classInfo() {
    using A = TournamentBustOutAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.TournamentBustOutAction")
                                      .extends<ActionData>()
                                      .field("playerId", &A::playerId)
                                      .field("seat", &A::seat)
                                      .field("results", &A::results)
                                      .build();
    return info;
}

// Seat 4 gives "4"; a seat that was never set reads as "0", because the field starts at zero.
std::string TournamentBustOutAction::params() const { return std::to_string(seat); }

}  // namespace lumi
