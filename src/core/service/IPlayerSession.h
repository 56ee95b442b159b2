#pragma once

#include <string>

namespace lumi {

// The player's session as the device context needs it: whether a player is logged in, and
// claiming a reward ticket for them.
class IPlayerSession {
public:
    virtual ~IPlayerSession() = default;
    virtual bool isLoggedIn() const = 0;
    virtual void claimRewardTicket(const std::string& ticketId) = 0;
};

}  // namespace lumi
