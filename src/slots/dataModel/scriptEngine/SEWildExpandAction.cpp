/*
 * Binds the script keys of the wild-expand action to its members. The order of `stages` is
 * meaningful, since it is the order in which the symbols follow one another; both fade durations
 * start at 0.
 */
#include "slots/dataModel/scriptEngine/SEWildExpandAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEWildExpandAction::classInfo() {
    using A = SEWildExpandAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEWildExpandAction")
                                      .extends<SEAction>()
                                      .field("animation", &A::animation)
                                      .field("stages", &A::stages)
                                      .field("fadeOutDuration", &A::fadeOutDuration)
                                      .field("fadeInDuration", &A::fadeInDuration)
                                      .build();
    return info;
}

}  // namespace lumi
