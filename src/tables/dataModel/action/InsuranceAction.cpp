/*
 * Describes an insurance decision as a ChipsAction with the amount, two flags and signed reward
 * data, and logs the amount.
 */
#include "tables/dataModel/action/InsuranceAction.h"

#include "core/record/RecordClass.h"
#include "tables/dataModel/action/ActionText.h"

namespace lumi {

const ClassInfo& InsuranceAction::classInfo() {
    using A = InsuranceAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.InsuranceAction")
                                      .extends<ChipsAction>()
                                      .field("insuranceAmount", &A::insuranceAmount)
                                      .field("evenMoney", &A::evenMoney)
                                      .field("onStrategy", &A::onStrategy)
                                      .field("ogRewardSignedData", &A::ogRewardSignedData)
                                      .build();
    return info;
}

// The last dollar amount is the insurance, the one before it the balance. Neither flag shows in
// the text, so even money cannot be told from it.
std::string InsuranceAction::params() const { return ChipsAction::params() + ActionText::money(insuranceAmount); }

}  // namespace lumi
