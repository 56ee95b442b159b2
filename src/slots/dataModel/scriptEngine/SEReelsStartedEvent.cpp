/*
 * Describes the reels-started event, which adds no fields and no matching of its own to SEEvent.
 */
#include "slots/dataModel/scriptEngine/SEReelsStartedEvent.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEReelsStartedEvent::classInfo() {
    static const ClassInfo info =
        RecordClass<SEReelsStartedEvent>("dataModel.scriptEngine.SEReelsStartedEvent").extends<SEEvent>().build();
    return info;
}

}  // namespace lumi
