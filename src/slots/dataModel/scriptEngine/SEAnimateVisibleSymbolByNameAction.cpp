/*
 * Extends SEAnimateSymbolAction rather than SEAction directly, so the chain supplies reel, row,
 * delay, animation and skin, and just the list of symbol names is added here.
 */
#include "slots/dataModel/scriptEngine/SEAnimateVisibleSymbolByNameAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEAnimateVisibleSymbolByNameAction::classInfo() {
    using A = SEAnimateVisibleSymbolByNameAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEAnimateVisibleSymbolByNameAction")
                                      .extends<SEAnimateSymbolAction>()
                                      .field("symbol", &A::symbol)
                                      .build();
    return info;
}

}  // namespace lumi
