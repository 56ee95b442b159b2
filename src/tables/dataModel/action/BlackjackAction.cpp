/*
 * Describes a blackjack as a ChipsAction with its win and signed reward data, and logs the win.
 */
#include "tables/dataModel/action/BlackjackAction.h"

#include "core/record/RecordClass.h"
#include "tables/dataModel/action/ActionText.h"

namespace lumi {

const ClassInfo& BlackjackAction::classInfo() {
    using A = BlackjackAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.BlackjackAction")
                                      .extends<ChipsAction>()
                                      .field("winAmount", &A::winAmount)
                                      .field("ogRewardSignedData", &A::ogRewardSignedData)
                                      .build();
    return info;
}

// The balance comes first and the win second, both as dollar amounts. The signed data is left out
// of the text.
std::string BlackjackAction::params() const { return ChipsAction::params() + ActionText::money(winAmount); }

}  // namespace lumi
