/*
 * Registers the win record on top of ChipsAction and appends the win to the inherited text.
 */
#include "tables/dataModel/action/WinAction.h"

#include "core/record/RecordClass.h"
#include "tables/dataModel/action/ActionText.h"

namespace lumi {

const ClassInfo& WinAction::classInfo() {
    using A = WinAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.WinAction")
                                      .extends<ChipsAction>()
                                      .field("winAmount", &A::winAmount)
                                      .field("ogRewardSignedData", &A::ogRewardSignedData)
                                      .build();
    return info;
}

// An unset winAmount is NaN and goes to the formatter as such. ogRewardSignedData is registered as
// a field but stays out of this text.
std::string WinAction::params() const { return ChipsAction::params() + ActionText::money(winAmount); }

}  // namespace lumi
