/*
 * Describes the replace action's symbol and replacement keys to the record system, next to those
 * of SEAction. Both are optional texts, so a record can exist with either one absent.
 */
#include "slots/dataModel/scriptEngine/SEReplaceVisibleSymbolAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEReplaceVisibleSymbolAction::classInfo() {
    using A = SEReplaceVisibleSymbolAction;
    static const ClassInfo info = RecordClass<A>("dataModel.scriptEngine.SEReplaceVisibleSymbolAction")
                                      .extends<SEAction>()
                                      .field("symbol", &A::symbol)
                                      .field("replacement", &A::replacement)
                                      .build();
    return info;
}

}  // namespace lumi
