#pragma once

#include <functional>
#include <optional>
#include <string>

namespace lumi {

// The social network's login as the session flow uses it.
class IFacebookService {
public:
    virtual ~IFacebookService() = default;

    // Starts the network's SDK; success means a valid login whose user data has loaded.
    virtual void init(std::function<void()> success, std::function<void()> failure) = 0;
    // Asks the player to log in with the network.
    virtual void login(std::function<void()> success, std::function<void()> failure) = 0;
    // The access token and the user's id of the network's login; none without one.
    virtual std::optional<std::string> accessToken() const = 0;
    virtual std::optional<std::string> userId() const = 0;
    // Ends the network's login on the device.
    virtual void logout() {}
};

}  // namespace lumi
