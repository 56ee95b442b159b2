/*
 * Describes the all-reels-stopped event, which adds no field to SEEvent's and inherits its
 * matching unchanged.
 */
#include "slots/dataModel/scriptEngine/SEAllReelsStoppedEvent.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEAllReelsStoppedEvent::classInfo() {
    static const ClassInfo info =
        RecordClass<SEAllReelsStoppedEvent>("dataModel.scriptEngine.SEAllReelsStoppedEvent").extends<SEEvent>().build();
    return info;
}

}  // namespace lumi
