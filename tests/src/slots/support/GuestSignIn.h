#pragma once

#include <string>

#include "src/server/support/OverHttp.h"
#include "src/slots/support/SlotsServiceBed.h"

namespace lumi::testing {

// A new guest on the local server, whose session the client's cookie jar then carries: asks
// for a creation token, creates the guest for `device` and gives the bed's player its id.
// `framesUntil(condition)` runs the caller's frames until the condition holds, false when it
// gives up. Returns the guest's id, empty when the server did not make one.
template <typename FramesUntil>
std::string signInGuest(SlotsServiceBed& bed, const std::string& device, FramesUntil framesUntil) {
    std::string userId = createGuest(bed, device, framesUntil);
    if (!userId.empty()) bed.player->setPlayerId(userId);
    return userId;
}

}  // namespace lumi::testing
