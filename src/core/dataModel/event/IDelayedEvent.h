#pragma once

#include <cstdint>
#include <string>

#include "core/record/ClassInfo.h"

namespace lumi {

// An event that waits for a moment of the game: the name under which its command signal is
// bound, and the moment flags (see DelayedEventsModel) at which it may be released.
class IDelayedEvent {
public:
    virtual ~IDelayedEvent() = default;
    virtual std::string delayedEventName() const = 0;
    virtual uint32_t delayedEventTypeFlag() const = 0;
    static const ClassInfo& classInfo();
};

}  // namespace lumi
