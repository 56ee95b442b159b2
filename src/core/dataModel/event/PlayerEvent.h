#pragma once

#include "core/dataModel/event/BaseEvent.h"

namespace lumi {

// The base of every event the server attaches to its answers under "playerEvents"; the
// server names each event's class in "_type".
class PlayerEvent : public BaseEvent {
    LUMI_RECORD(PlayerEvent)
};

}  // namespace lumi
