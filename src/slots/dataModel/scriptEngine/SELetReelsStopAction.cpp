/*
 * Describes the releasing action, the counterpart of SEKeepReelsSpinningAction and, like it,
 * without fields of its own.
 */
#include "slots/dataModel/scriptEngine/SELetReelsStopAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SELetReelsStopAction::classInfo() {
    static const ClassInfo info =
        RecordClass<SELetReelsStopAction>("dataModel.scriptEngine.SELetReelsStopAction").extends<SEAction>().build();
    return info;
}

}  // namespace lumi
