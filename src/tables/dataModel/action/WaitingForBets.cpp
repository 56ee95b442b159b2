/*
 * Registers the open-betting record together with the two interfaces through which its buttons and
 * deadline are read.
 */
#include "tables/dataModel/action/WaitingForBets.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& WaitingForBets::classInfo() {
    using A = WaitingForBets;
    // The first call also runs classInfo() of ButtonEnabler and Deadliner, since their
    // descriptions are arguments here. This list repeats the C++ base list by hand, so change the
    // two together.
    static const ClassInfo info = RecordClass<A>("dataModel.action.WaitingForBets")
                                      .extends<ActionData>()
                                      .implements(ButtonEnabler::classInfo())
                                      .implements(Deadliner::classInfo())
                                      .field("deadline", &A::deadline)
                                      .field("enabledButtons", &A::enabledButtons)
                                      .build();
    return info;
}

}  // namespace lumi
