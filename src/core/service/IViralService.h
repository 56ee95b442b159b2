#pragma once

#include "platform/value/Value.h"

namespace lumi {

// The social requests and rewards between friends, as the player service sees them.
class IViralService {
public:
    virtual ~IViralService() = default;
    // Looks through the server's player object for social-request rewards not seen yet.
    virtual void checkViralRequests(const Value& player) = 0;
    // Recomputes the request tracking from the player model.
    virtual void setViralTrackingRecords() = 0;
    // Takes note of a social request the network's dialog sent (a record of the request).
    virtual void confirmRequestSent(const Value& /*info*/) {}
};

}  // namespace lumi
