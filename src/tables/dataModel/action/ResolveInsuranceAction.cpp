/*
 * Describes an insurance payout as a plain hand event with one amount and no chip balance, and
 * logs that amount.
 */
#include "tables/dataModel/action/ResolveInsuranceAction.h"

#include "core/record/RecordClass.h"
#include "tables/dataModel/action/ActionText.h"

namespace lumi {

const ClassInfo& ResolveInsuranceAction::classInfo() {
    using A = ResolveInsuranceAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.ResolveInsuranceAction")
                                      .extends<HandAction>()
                                      .field("amount", &A::amount)
                                      .build();
    return info;
}

// The single dollar amount is the payout, although it stands where a ChipsAction shows the
// balance.
std::string ResolveInsuranceAction::params() const { return HandAction::params() + ActionText::money(amount); }

}  // namespace lumi
