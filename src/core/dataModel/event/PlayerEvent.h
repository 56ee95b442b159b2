#pragma once

#include "core/record/Record.h"

namespace lumi {

// The base of every event the server attaches to its answers under "playerEvents"; the
// server names each event's class in "_type".
class PlayerEvent : public Record {
    LUMI_RECORD(PlayerEvent)
};

}  // namespace lumi
