/*
 * Describes a record that registers no fields of its own and names BaseEvent as parent.
 */
#include "core/dataModel/event/PlayerEvent.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PlayerEvent::classInfo() {
    static const ClassInfo info = RecordClass<PlayerEvent>("dataModel.event.PlayerEvent").extends<BaseEvent>().build();
    return info;
}

}  // namespace lumi
