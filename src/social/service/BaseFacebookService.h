#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/service/IFacebookService.h"
#include "platform/value/Ref.h"
#include "server/service/BaseService.h"
#include "social/service/FacebookServiceCollaborators.h"

namespace lumi {

class Array;

// The platform-neutral part of the social network service: the player's user data and its
// copy on the player model, the permission read, the friend list in pages with its retry, the
// app requests and their deletion, feed posts, game requests, the friend readers and the
// payment fulfilment exchange with the game server. The device's form supplies the hooks that
// reach the network (login, Graph requests, dialogs); here they do nothing.
//
// The game-server request layer is used only for the fulfilment, with no error retries.
// Callbacks and signals run inside the network's answers; only the game server's answers are
// delivered on the next frame. The access token is never written to a log.
class BaseFacebookService : public BaseService, public IFacebookService {
public:
    static constexpr int MAX_ERROR_RETRIES = 3;
    static constexpr int PAGE_SIZE = 1000;
    static constexpr int64_t FRIENDS_RETRY_DELAY_MS = 1000;
    static constexpr const char* FULFILL_PAYMENT_REQUEST = "common/fulfill";
    static constexpr const char* USER_INFO_COOKIE = "fb_user_info_cookie";
    static constexpr int USER_INFO_TTL = 14400;
    static constexpr const char* FRIEND_LIST_COOKIE = "fb_friend_list_cookie";
    static constexpr int FRIEND_LIST_TTL = 86400;
    static constexpr const char* USER_FIELDS = "id,name,first_name,installed,email,picture";
    static constexpr const char* FRIEND_FIELDS = "id,name,picture,first_name,last_name";
    static constexpr const char* FRIENDS_PATH = "/me/friends";
    // An app request's id: digits, optionally "_" and more digits.
    static bool isRequestId(std::string_view id);

    BaseFacebookService(ServiceDependencies dependencies, FacebookServiceCollaborators collaborators);
    ~BaseFacebookService() override;

    void init(Callback, Callback) override {}
    void login(Callback, Callback) override {}
    std::optional<FacebookUser> user() const override;
    std::optional<std::string> accessToken() const override { return accessToken_; }
    Value friends() const override;
    Value invitableFriends() const override { return rawInvitableFriends_; }
    std::optional<std::string> signedRequest() const override { return std::nullopt; }
    std::optional<std::vector<std::string>> permissions() const override { return permissions_; }
    bool hasPermission(std::string_view name) const override;
    void loadFriends(bool isErrorRetry = false) override;
    void loadAppRequests() override;
    Value pendingRequests() const override { return appRequests_; }
    void publishFeed(const Value& feedData) override;
    void sendRequest(const Value& requestData) override;
    void deleteRequest(const std::string& requestId) override;
    void redeemGiftCard() override;
    void purchase(int itemId, const Value& data = {}) override;
    void appRequest(const std::vector<std::string>& fbFriendIds, const std::string& encryptedData,
                    const std::string& message, Value data, AppRequestCallback callback) override;
    void sendMessage(int itemId, const std::string& fbFriendId, const Value& data = {}) override;
    std::optional<std::string> getFriendPicture(std::string_view friendId) const override;
    Value getFriend(std::string_view friendId) const override;
    std::optional<std::string> getFriendPictureFromObject(const Value& entry) const override;
    std::optional<std::string> getFriendFirstNameFromObject(const Value& entry) const override;
    std::optional<std::string> getFriendLastNameFromObject(const Value& entry) const override;

protected:
    // The network's hooks.
    virtual void deleteObject(const std::string& /*objectId*/) {}
    virtual void afterLoadFriends() {}
    // One page of the friend list, of the load `generation`.
    virtual void onFriendsLoaded(const Value& page, uint64_t generation);

    // The user data read after a token: kept, copied to the player model, then the
    // permission read starts.
    void acceptUser(const Value& answer);
    void forgetUser();
    void setAccessToken(std::optional<std::string> token) { accessToken_ = std::move(token); }
    void setInvitableFriends(Value list) { rawInvitableFriends_ = std::move(list); }
    void loadPermissions();
    // Posts a completed payment's signed request to the game server.
    void fulfillPayment(const std::string& signedRequest, int itemId, const std::string& transactionId);
    void handleLoadComplete(const Value& decoded) override;
    // A client error report of this service.
    void reportError(const std::string& name, const std::string& message, const std::string& stack);
    void dispatch(const std::shared_ptr<BaseSignal>& signal, Value payload);
    const FacebookServiceCollaborators& collaborators() const { return c_; }
    // A weak token of this service, for answers that may arrive after it is gone.
    std::weak_ptr<char> life() const { return life_; }

private:
    void onPermissionsLoaded(const Value& answer);
    void onFulfillFailed();
    void purchaseCanceled();

    FacebookServiceCollaborators c_;
    Value user_ = Value::null();
    std::optional<std::string> accessToken_;
    Value appRequests_ = Value::null();
    Ref<Array> rawFriends_;
    Value rawInvitableFriends_ = Value::null();
    std::optional<std::vector<std::string>> permissions_;
    int errorRetryCount_ = 0;
    int permissionRetries_ = 0;
    // Pages of an older friend load are ignored.
    uint64_t friendsGeneration_ = 0;
    uint64_t friendsRetryTimer_ = 0;
    // The purchase the fulfilment in flight is for.
    Value pendingPurchase_ = Value::null();
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace lumi
