/*
 * Registers the sit-out record as a kind of HandAction; it adds no fields, so the chain goes from
 * extends straight to build.
 */
#include "tables/dataModel/action/SitOutAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SitOutAction::classInfo() {
    using A = SitOutAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.SitOutAction")
                                      .extends<HandAction>()
                                      .build();
    return info;
}

}  // namespace lumi
