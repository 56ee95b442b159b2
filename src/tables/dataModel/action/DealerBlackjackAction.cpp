/*
 * Describes a record that adds no fields to ActionData, so it names no seat or hand of its own.
 */
#include "tables/dataModel/action/DealerBlackjackAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& DealerBlackjackAction::classInfo() {
    using A = DealerBlackjackAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.DealerBlackjackAction")
                                      .extends<ActionData>()
                                      .build();
    return info;
}

}  // namespace lumi
