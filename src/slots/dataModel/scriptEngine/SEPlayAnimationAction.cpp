/*
 * Describes the play-animation action to the record system, adding four optional texts and the
 * loop flag to the fields of SEAction.
 */
#include "slots/dataModel/scriptEngine/SEPlayAnimationAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEPlayAnimationAction::classInfo() {
    using A = SEPlayAnimationAction;
    // Each key is tied to its field by a member pointer, so renaming a member leaves the key alone
    // as long as the string stays.
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEPlayAnimationAction")
                                      .extends<SEAction>()
                                      .field("when", &A::when)
                                      .field("animation", &A::animation)
                                      .field("suffix", &A::suffix)
                                      .field("skin", &A::skin)
                                      .field("loop", &A::loop)
                                      .build();
    return info;
}

}  // namespace lumi
