/*
 * Describes the insurance offer, which addresses a list of seats and so extends ActionData, not
 * the single-hand HandAction.
 */
#include "tables/dataModel/action/OfferInsuranceAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& OfferInsuranceAction::classInfo() {
    using A = OfferInsuranceAction;
    // Both interfaces are declared here, because ButtonEnabler comes with HandAction only for
    // records that derive from it.
    static const ClassInfo info = RecordClass<A>("dataModel.action.OfferInsuranceAction")
                                      .extends<ActionData>()
                                      .implements(ButtonEnabler::classInfo())
                                      .implements(Deadliner::classInfo())
                                      .field("deadline", &A::deadline)
                                      .field("seats", &A::seats)
                                      .field("enabledButtons", &A::enabledButtons)
                                      .build();
    return info;
}

}  // namespace lumi
