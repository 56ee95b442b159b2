/*
 * Gives the symbol-stopped event its own record class while inheriting the filter fields and
 * matching of the symbol-hit event.
 */
#include "slots/dataModel/scriptEngine/SESymbolStoppedEvent.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SESymbolStoppedEvent::classInfo() {
    static const ClassInfo info =
        RecordClass<SESymbolStoppedEvent>("dataModel.scriptEngine.SESymbolStoppedEvent").extends<SESymbolHitEvent>().build();
    return info;
}

}  // namespace lumi
