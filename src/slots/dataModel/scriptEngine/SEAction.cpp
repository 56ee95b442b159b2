/*
 * Builds the description of the base action once. Reel, row and delay are stored texts, while the
 * name is registered read-only because a method derives it from the object's class and no member
 * holds it.
 */
#include "slots/dataModel/scriptEngine/SEAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEAction::classInfo() {
    using A = SEAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEAction")
                                      .field("reel", &A::reel)
                                      .field("row", &A::row)
                                      .field("delay", &A::delay)
                                      .readOnly("name", &A::name)
                                      .build();
    return info;
}

}  // namespace lumi
