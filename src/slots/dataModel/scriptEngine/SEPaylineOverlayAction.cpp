/*
 * Describes the payline overlay as a kind of SEInstantiateStyleAction with no fields of its own,
 * so both take the same keys.
 */
#include "slots/dataModel/scriptEngine/SEPaylineOverlayAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEPaylineOverlayAction::classInfo() {
    static const ClassInfo info =
        RecordClass<SEPaylineOverlayAction>("dataModel.scriptEngine.SEPaylineOverlayAction").extends<SEInstantiateStyleAction>().build();
    return info;
}

}  // namespace lumi
