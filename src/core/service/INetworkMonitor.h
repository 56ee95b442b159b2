#pragma once

#include <optional>
#include <string>

#include "platform/signal/Signal.h"

namespace lumi {

// What the device context needs of the start-up connectivity probe.
class INetworkMonitor {
public:
    virtual ~INetworkMonitor() = default;

    // Forgets the last result and probes again.
    virtual void start() = 0;
    virtual bool hasResult() const = 0;
    // Fires when a probe ends, with a result or an error.
    virtual Signal<>& onResult() = 0;
    // The last probe's HTTP status was 200.
    virtual bool networkAvailable() const = 0;
    // The last probe's HTTP status; -1 when none arrived.
    virtual int lastStatus() const = 0;
    // The server's version of the last answer, when it gave one.
    virtual std::optional<std::string> serverVersion() const = 0;
};

}  // namespace lumi
