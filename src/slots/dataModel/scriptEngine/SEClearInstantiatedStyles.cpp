/*
 * Describes the clearing action, which has no field beyond SEAction's; its class alone tells it
 * from other actions.
 */
#include "slots/dataModel/scriptEngine/SEClearInstantiatedStyles.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEClearInstantiatedStyles::classInfo() {
    static const ClassInfo info =
        RecordClass<SEClearInstantiatedStyles>("dataModel.scriptEngine.SEClearInstantiatedStyles").extends<SEAction>().build();
    return info;
}

}  // namespace lumi
