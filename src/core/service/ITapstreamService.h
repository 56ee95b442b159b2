#pragma once

#include <string>

namespace lumi {

// The install-campaign tracker.
class ITapstreamService {
public:
    virtual ~ITapstreamService() = default;
    // Starts tracking for the player's account.
    virtual void create(const std::string& accountId) = 0;
};

}  // namespace lumi
