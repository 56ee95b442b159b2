/*
 * Describes a lost hand without own fields; based on HandAction and not ChipsAction, it carries no
 * chip balance.
 */
#include "tables/dataModel/action/LoseAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& LoseAction::classInfo() {
    using A = LoseAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.LoseAction")
                                      .extends<HandAction>()
                                      .build();
    return info;
}

}  // namespace lumi
