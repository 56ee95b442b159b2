/*
 * Describes the sticky-wild action to the record system; it declares no fields of its own beyond
 * the inherited ones.
 */
#include "slots/dataModel/scriptEngine/SEStickyWildAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEStickyWildAction::classInfo() {
    static const ClassInfo info =
        RecordClass<SEStickyWildAction>("dataModel.scriptEngine.SEStickyWildAction").extends<SEInstantiateStyleAction>().build();
    return info;
}

}  // namespace lumi
