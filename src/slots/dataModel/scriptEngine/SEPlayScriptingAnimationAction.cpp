/*
 * Describes the when and animation keys of this action to the record system; unlike
 * SEPlayAnimationAction, it declares no suffix, skin or loop of its own.
 */
#include "slots/dataModel/scriptEngine/SEPlayScriptingAnimationAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEPlayScriptingAnimationAction::classInfo() {
    using A = SEPlayScriptingAnimationAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEPlayScriptingAnimationAction")
                                      .extends<SEAction>()
                                      .field("when", &A::when)
                                      .field("animation", &A::animation)
                                      .build();
    return info;
}

}  // namespace lumi
