#pragma once

#include <cstdint>
#include <vector>

#include "platform/http/HttpEvents.h"
#include "platform/http/HttpWireRequest.h"

namespace lumi {

// What a transport reports about one transfer, collected during pump().
struct HttpTransportEvent {
    // For one transfer: Status once, then Data and Progress as the body arrives, then Complete;
    // or Error at any point.
    enum class Kind { Status, Data, Progress, Complete, Error };
    uint64_t transfer = 0;
    Kind kind = Kind::Status;
    int status = 0;                    // Status
    std::vector<HttpHeader> headers;   // Status
    uint64_t loaded = 0, total = 0;    // Progress
    std::vector<uint8_t> body;         // Data: the next piece of the body
    HttpErrorEvent error;              // Error
};

// The engine under the HTTP channels: the real network, or a scripted fake in tests. It never
// calls back: everything it learns is collected and handed over by pump(), which the client
// calls once per frame, so no event is ever delivered inside the engine's own callbacks.
class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    // Starts a transfer under an id chosen by the client. A failure to start is reported as an
    // Error event at the next pump, never by throwing.
    virtual void start(uint64_t transfer, HttpWireRequest request) = 0;
    // Stops a transfer at once; nothing more is reported for it.
    virtual void cancel(uint64_t transfer) = 0;
    // Moves the transfers on without blocking and appends what happened, in order.
    virtual void pump(std::vector<HttpTransportEvent>& out) = 0;
    virtual std::size_t activeTransfers() const = 0;
};

}  // namespace lumi
