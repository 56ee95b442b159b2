/*
 * Adds a chip balance to the hand record, both in its descriptor and in its log text.
 */
#include "tables/dataModel/action/ChipsAction.h"

#include "core/record/RecordClass.h"
#include "tables/dataModel/action/ActionText.h"

namespace lumi {

const ClassInfo& ChipsAction::classInfo() {
    using A = ChipsAction;
    // The balance is bound through its getter and setter because chips_ is private.
    static const ClassInfo info = RecordClass<A>("dataModel.action.ChipsAction")
                                      .extends<HandAction>()
                                      .accessor("chips", &A::chips, &A::setChips)
                                      .build();
    return info;
}

std::string ChipsAction::params() const { return HandAction::params() + ActionText::money(chips_); }

}  // namespace lumi
