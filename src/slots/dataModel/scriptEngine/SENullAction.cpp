/*
 * Describes the null action to the record system, adding no fields to those it takes from
 * SEAction.
 */
#include "slots/dataModel/scriptEngine/SENullAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SENullAction::classInfo() {
    static const ClassInfo info =
        RecordClass<SENullAction>("dataModel.scriptEngine.SENullAction").extends<SEAction>().build();
    return info;
}

}  // namespace lumi
