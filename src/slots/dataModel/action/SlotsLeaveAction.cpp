/*
 * Describes the leave action as a record on top of ActionData.
 */
#include "slots/dataModel/action/SlotsLeaveAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotsLeaveAction::classInfo() {
    // Built on the first call only; the strings must match the names in the data, not the members.
    static const ClassInfo info = RecordClass<SlotsLeaveAction>("dataModel.action.SlotsLeaveAction")
                                      .extends<ActionData>()
                                      .field("playerId", &SlotsLeaveAction::playerId)
                                      .field("seatNumber", &SlotsLeaveAction::seatNumber)
                                      .build();
    return info;
}

}  // namespace lumi
