/*
 * Adds an optional symbol name and a fade duration to SEAction's fields. The duration starts at 0
 * rather than NaN, so one that was not given looks the same as an explicit 0.
 */
#include "slots/dataModel/scriptEngine/SEInstantiateSymbolAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEInstantiateSymbolAction::classInfo() {
    using A = SEInstantiateSymbolAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEInstantiateSymbolAction")
                                      .extends<SEAction>()
                                      .field("symbol", &A::symbol)
                                      .field("fadeDuration", &A::fadeDuration)
                                      .build();
    return info;
}

}  // namespace lumi
