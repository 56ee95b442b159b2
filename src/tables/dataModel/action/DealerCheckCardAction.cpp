/*
 * Describes the hole card check, which extends ActionData without fields and therefore does not
 * say what the card was.
 */
#include "tables/dataModel/action/DealerCheckCardAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& DealerCheckCardAction::classInfo() {
    using A = DealerCheckCardAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.DealerCheckCardAction")
                                      .extends<ActionData>()
                                      .build();
    return info;
}

}  // namespace lumi
