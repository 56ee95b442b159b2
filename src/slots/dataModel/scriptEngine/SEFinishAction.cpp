/*
 * Describes the finish action, which carries no data beyond the fields inherited from SEAction.
 */
#include "slots/dataModel/scriptEngine/SEFinishAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEFinishAction::classInfo() {
    static const ClassInfo info =
        RecordClass<SEFinishAction>("dataModel.scriptEngine.SEFinishAction").extends<SEAction>().build();
    return info;
}

}  // namespace lumi
