#pragma once

#include <optional>
#include <string>

namespace lumi {

// What the last push notification carried for the game: a reward ticket to claim and a source
// tag. The push service owns it; whoever claims the ticket marks it rewarded, after which the
// service no longer hands it out on request.
struct PushNotificationData {
    std::optional<std::string> ticketId;
    std::optional<std::string> kxSrc;
    bool hasBeenRewarded = false;
};

}  // namespace lumi
