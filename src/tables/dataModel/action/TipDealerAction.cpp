/*
 * Registers the tip record, which hangs directly under ActionData, and formats the tip as its
 * text.
 */
#include "tables/dataModel/action/TipDealerAction.h"

#include "core/record/RecordClass.h"
#include "tables/dataModel/action/ActionText.h"

namespace lumi {

const ClassInfo& TipDealerAction::classInfo() {
    using A = TipDealerAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.TipDealerAction")
                                      .extends<ActionData>()
                                      .field("tipAmount", &A::tipAmount)
                                      .field("userId", &A::userId)
                                      .build();
    return info;
}

// Only the tip is shown, not userId. A tip that was never set reaches the formatter as NaN, not as
// zero.
std::string TipDealerAction::params() const { return ActionText::money(tipAmount); }

}  // namespace lumi
