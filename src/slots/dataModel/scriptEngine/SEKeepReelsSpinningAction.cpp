/*
 * Describes the holding action; it adds no field to SEAction's, so the object's class is its whole
 * message.
 */
#include "slots/dataModel/scriptEngine/SEKeepReelsSpinningAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEKeepReelsSpinningAction::classInfo() {
    static const ClassInfo info =
        RecordClass<SEKeepReelsSpinningAction>("dataModel.scriptEngine.SEKeepReelsSpinningAction").extends<SEAction>().build();
    return info;
}

}  // namespace lumi
