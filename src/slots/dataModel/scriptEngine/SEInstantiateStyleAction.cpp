/*
 * Adds five fields to SEAction's. Four are optional texts, where absent differs from empty; the
 * fade-in duration marks "unset" with NaN, which must be tested with isnan because NaN compares
 * unequal even to itself.
 */
#include "slots/dataModel/scriptEngine/SEInstantiateStyleAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEInstantiateStyleAction::classInfo() {
    using A = SEInstantiateStyleAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEInstantiateStyleAction")
                                      .extends<SEAction>()
                                      .field("style", &A::style)
                                      .field("animation", &A::animation)
                                      .field("skin", &A::skin)
                                      .field("fadeInDuration", &A::fadeInDuration)
                                      .field("parent", &A::parent)
                                      .build();
    return info;
}

}  // namespace lumi
