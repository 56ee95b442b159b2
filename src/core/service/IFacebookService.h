#pragma once

#include <functional>
#include <optional>
#include <string>

namespace lumi {

// The player the social network logged in, as its user data gave them.
struct FacebookUser {
    // Empty when the user data carried no id.
    std::string id;
};

// The social network's login as the session flow and the login screen use it.
class IFacebookService {
public:
    // What a login asks the network to read.
    static constexpr const char* READ_PERMISSIONS[] = {"email", "user_friends"};

    virtual ~IFacebookService() = default;

    // Starts the network's SDK; success means a valid login whose user data has loaded.
    virtual void init(std::function<void()> success, std::function<void()> failure) = 0;
    // Asks the player to log in with the network, reading READ_PERMISSIONS. The access token
    // and the user are held before success runs; a refused or failed login, or user data
    // that carries an error, runs failure. Each runs at most once, never inside the call.
    virtual void login(std::function<void()> success, std::function<void()> failure) = 0;
    // The access token of the network's login; none without one.
    virtual std::optional<std::string> accessToken() const = 0;
    // The logged-in user; none without one.
    virtual std::optional<FacebookUser> user() const = 0;
    // The user's id; none without a user or when the user has no id.
    std::optional<std::string> userId() const {
        auto u = user();
        if (!u || u->id.empty()) return std::nullopt;
        return u->id;
    }
    // Ends the network's login on the device.
    virtual void logout() {}
};

}  // namespace lumi
