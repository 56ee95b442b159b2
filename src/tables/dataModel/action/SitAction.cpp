/*
 * Describes the sit record's fields to the record system by name and builds the short text that
 * tells the new seat.
 */
#include "tables/dataModel/action/SitAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SitAction::classInfo() {
    using A = SitAction;
    // Built on the first call and kept until the program ends, so callers can hold on to the
    // returned reference.
    static const ClassInfo info = RecordClass<A>("dataModel.action.SitAction")
                                      .extends<ActionData>()
                                      .implements(Deadliner::classInfo())
                                      .field("betDeadline", &A::betDeadline)
                                      .field("toSeat", &A::toSeat)
                                      .field("player", &A::player)
                                      .field("chips", &A::chips)
                                      .field("xp", &A::xp)
                                      .field("enabledButtons", &A::enabledButtons)
                                      .field("houseSuit", &A::houseSuit)
                                      .build();
    return info;
}

// A toSeat of 3 gives "3.0": the ".0" is fixed text, for hand 0 of the seat, and comes from no
// field.
std::string SitAction::params() const { return std::to_string(toSeat) + ".0"; }

}  // namespace lumi
