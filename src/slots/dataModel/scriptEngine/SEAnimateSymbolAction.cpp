/*
 * Builds the description of the symbol animation once, over SEAction's. A kind that extends this
 * one, as the by-name action does, gets animation and skin without listing them again.
 */
#include "slots/dataModel/scriptEngine/SEAnimateSymbolAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEAnimateSymbolAction::classInfo() {
    using A = SEAnimateSymbolAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEAnimateSymbolAction")
                                      .extends<SEAction>()
                                      .field("animation", &A::animation)
                                      .field("skin", &A::skin)
                                      .build();
    return info;
}

}  // namespace lumi
