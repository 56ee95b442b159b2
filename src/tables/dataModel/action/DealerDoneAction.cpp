/*
 * Describes the end of the dealer's play, whose only own field, the reason, is also its whole log
 * text.
 */
#include "tables/dataModel/action/DealerDoneAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& DealerDoneAction::classInfo() {
    using A = DealerDoneAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.DealerDoneAction")
                                      .extends<ActionData>()
                                      .field("reason", &A::reason)
                                      .build();
    return info;
}

// A missing reason gives an empty string.
std::string DealerDoneAction::params() const { return reason.value_or(""); }

}  // namespace lumi
