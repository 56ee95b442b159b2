/*
 * Describes a bet as a ChipsAction plus its stake, and puts the stake last in the log text.
 */
#include "tables/dataModel/action/BetAction.h"

#include "core/record/RecordClass.h"
#include "tables/dataModel/action/ActionText.h"

namespace lumi {

const ClassInfo& BetAction::classInfo() {
    using A = BetAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.BetAction")
                                      .extends<ChipsAction>()
                                      .field("betAmount", &A::betAmount)
                                      .build();
    return info;
}

// No buttons, balance 750 and bet 50 on seat 1, hand 0 give "1.0  $750 $50".
std::string BetAction::params() const { return ChipsAction::params() + ActionText::money(betAmount); }

}  // namespace lumi
