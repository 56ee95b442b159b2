/*
 * Builds the class description once, with the event type read-only because a method computes it.
 */
#include "core/dataModel/event/BaseEvent.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& BaseEvent::classInfo() {
    static const ClassInfo info =
        RecordClass<BaseEvent>("dataModel.event.BaseEvent").readOnly("eventType", &BaseEvent::eventType).build();
    return info;
}

}  // namespace lumi
