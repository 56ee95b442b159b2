/*
 * Describes the interface by name and kind alone, registering no fields.
 */
#include "core/dataModel/event/IDelayedEvent.h"

namespace lumi {

const ClassInfo& IDelayedEvent::classInfo() {
    static const ClassInfo info("dataModel.event.IDelayedEvent", ClassKind::Interface);
    return info;
}

}  // namespace lumi
