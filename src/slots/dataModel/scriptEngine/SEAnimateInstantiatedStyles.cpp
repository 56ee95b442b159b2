/*
 * Builds the description of the action on placed styles over SEAction's, so reel, row and delay
 * come with it. The four fields added here all have a state for "not given": no value for the
 * texts, false for the flags.
 */
#include "slots/dataModel/scriptEngine/SEAnimateInstantiatedStyles.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEAnimateInstantiatedStyles::classInfo() {
    using A = SEAnimateInstantiatedStyles;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEAnimateInstantiatedStyles")
                                      .extends<SEAction>()
                                      .field("animation", &A::animation)
                                      .field("skin", &A::skin)
                                      .field("all", &A::all)
                                      .field("loop", &A::loop)
                                      .build();
    return info;
}

}  // namespace lumi
