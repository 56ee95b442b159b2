#pragma once

#include <string>

#include "core/record/Record.h"

namespace lumi {

// The base of the event records: an event names its kind by the short name of its class.
class BaseEvent : public Record {
    LUMI_RECORD(BaseEvent)

    // "PendingRewardNotification" for a PendingRewardNotification.
    std::string eventType() const { return reflectedClass().shortName(); }
};

}  // namespace lumi
