/*
 * Describes the sit action as a record on top of ActionData.
 */
#include "slots/dataModel/action/SlotsSitAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotsSitAction::classInfo() {
    // Built on the first call only. The player is a nested record held by pointer, which is null
    // until filled.
    static const ClassInfo info = RecordClass<SlotsSitAction>("dataModel.action.SlotsSitAction")
                                      .extends<ActionData>()
                                      .field("seatNumber", &SlotsSitAction::seatNumber)
                                      .field("player", &SlotsSitAction::player)
                                      .build();
    return info;
}

}  // namespace lumi
