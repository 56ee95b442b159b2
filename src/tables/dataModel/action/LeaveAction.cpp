/*
 * Describes a player's departure by id and seat, and logs the two together.
 */
#include "tables/dataModel/action/LeaveAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& LeaveAction::classInfo() {
    using A = LeaveAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.LeaveAction")
                                      .extends<ActionData>()
                                      .field("playerId", &A::playerId)
                                      .field("seatNumber", &A::seatNumber)
                                      .build();
    return info;
}

// Player "42" in seat 3 gives "42(3.0)". The ".0" is fixed text, and without an id the result is
// "(3.0)".
std::string LeaveAction::params() const { return playerId.value_or("") + "(" + std::to_string(seatNumber) + ".0)"; }

}  // namespace lumi
