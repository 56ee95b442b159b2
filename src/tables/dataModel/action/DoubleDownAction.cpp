/*
 * Describes a double down as a ChipsAction with the new bet and a strategy flag, and logs the bet.
 */
#include "tables/dataModel/action/DoubleDownAction.h"

#include "core/record/RecordClass.h"
#include "tables/dataModel/action/ActionText.h"

namespace lumi {

const ClassInfo& DoubleDownAction::classInfo() {
    using A = DoubleDownAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.DoubleDownAction")
                                      .extends<ChipsAction>()
                                      .field("newBet", &A::newBet)
                                      .field("onStrategy", &A::onStrategy)
                                      .build();
    return info;
}

// With no buttons, balance 700 and new bet 100 on seat 1, hand 0 give "1.0  $700 $100".
std::string DoubleDownAction::params() const { return ChipsAction::params() + ActionText::money(newBet); }

}  // namespace lumi
