#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native/facebook/IFacebookSdk.h"
#include "platform/value/Value.h"

namespace lumi {

// The player the social network logged in, as its user data ("/me") gave them.
struct FacebookUser {
    // Empty when the user data carried no id.
    std::string id;
    // The whole user data object (null when unknown).
    Value data = Value::null();
};

// The social network as the game uses it: the login, the player's profile, permissions and
// friends, app requests, feed posts and game requests. Lists and records are the network's
// own, as decoded values; an operation this implementation does not offer does nothing.
class IFacebookService {
public:
    // What a login asks the network to read.
    static constexpr const char* READ_PERMISSIONS[] = {"email", "user_friends"};

    using Callback = std::function<void()>;
    // The decoded answer of a Graph request, or null.
    using GraphCallback = std::function<void(const Value& answer)>;
    using DialogCallback = std::function<void(const FacebookResult& result)>;
    // The recipient count and whether the dialog failed.
    using AppRequestCallback = std::function<void(int recipients, bool failed)>;

    virtual ~IFacebookService() = default;

    // Starts the network's SDK; success means a valid login whose user data has loaded.
    virtual void init(Callback success, Callback failure) = 0;
    // Asks the player to log in with the network, reading READ_PERMISSIONS. The access token
    // and the user are held before success runs; a refused or failed login, or user data
    // that carries an error, runs failure. Each runs at most once, never inside the call.
    virtual void login(Callback success, Callback failure) = 0;
    virtual void loginWithPublishPermissions(const std::vector<std::string>& /*permissions*/) {}
    virtual void loginWithReadPermissions(const std::vector<std::string>& /*permissions*/, Callback /*success*/ = {},
                                          Callback /*failure*/ = {}) {}
    // Ends the network's login on the device.
    virtual void logout() {}
    virtual bool isLoggedIn() const { return false; }
    // The logged-in user; none without one.
    virtual std::optional<FacebookUser> user() const = 0;
    // The user's id; none without a user or when the user has no id.
    std::optional<std::string> userId() const {
        auto u = user();
        if (!u || u->id.empty()) return std::nullopt;
        return u->id;
    }
    // The raw friend and invitable-friend lists (null when never loaded).
    virtual Value friends() const { return Value::null(); }
    virtual Value invitableFriends() const { return Value::null(); }
    // The access token of the network's login; none without one.
    virtual std::optional<std::string> accessToken() const = 0;
    virtual std::optional<std::string> signedRequest() const { return std::nullopt; }
    // The names of the granted permissions; none before the first permission read.
    virtual std::optional<std::vector<std::string>> permissions() const { return std::nullopt; }
    virtual bool hasPermission(std::string_view /*name*/) const { return false; }
    virtual void loadFriends(bool /*isErrorRetry*/ = false) {}
    virtual void loadInvitableFriends() {}
    virtual void loadAppRequests() {}
    // The cached app requests (null before the first read).
    virtual Value pendingRequests() const { return Value::null(); }
    // One Graph request: the path, the answer's callback, the parameters and the HTTP method.
    virtual void api(const std::string& /*method*/, GraphCallback /*callback*/ = {}, Value /*params*/ = {},
                     const std::string& /*requestMethod*/ = "GET") {}
    // Opens a dialog of the network ("feed", "apprequests").
    virtual void ui(const std::string& /*method*/, const Value& /*data*/, DialogCallback /*callback*/ = {},
                    const Value& /*display*/ = {}) {}
    virtual void publishFeed(const Value& /*feedData*/) {}
    virtual void sendRequest(const Value& /*requestData*/) {}
    virtual void deleteRequest(const std::string& /*requestId*/) {}
    virtual void redeemGiftCard() {}
    virtual void purchase(int /*itemId*/, const Value& /*data*/ = {}) {}
    virtual void appRequest(const std::vector<std::string>& /*fbFriendIds*/, const std::string& /*encryptedData*/,
                            const std::string& /*message*/, Value /*data*/, AppRequestCallback /*callback*/) {}
    virtual void sendMessage(int /*itemId*/, const std::string& /*fbFriendId*/, const Value& /*data*/ = {}) {}
    virtual void trackPurchase(const std::string& /*packageId*/, double /*price*/, const std::string& /*currency*/) {}
    virtual std::optional<std::string> getFriendPicture(std::string_view /*friendId*/) const { return std::nullopt; }
    // The raw friend with that id, or null.
    virtual Value getFriend(std::string_view /*friendId*/) const { return Value::null(); }
    virtual std::optional<std::string> getFriendPictureFromObject(const Value& /*friend*/) const { return std::nullopt; }
    virtual std::optional<std::string> getFriendFirstNameFromObject(const Value& /*friend*/) const { return std::nullopt; }
    virtual std::optional<std::string> getFriendLastNameFromObject(const Value& /*friend*/) const { return std::nullopt; }
};

}  // namespace lumi
