/*
 * Describes the end of a hand's turn, which inherits its fields and its log text, balance
 * included, from ChipsAction.
 */
#include "tables/dataModel/action/EndOfHandAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& EndOfHandAction::classInfo() {
    using A = EndOfHandAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.EndOfHandAction")
                                      .extends<ChipsAction>()
                                      .build();
    return info;
}

}  // namespace lumi
