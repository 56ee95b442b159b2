#pragma once

#include <memory>
#include <string>
#include <vector>

#include "social/service/BaseFacebookService.h"

namespace lumi {

// The social network service over the device's SDK. Start-up initialises the SDK, reads the
// deferred app link for the deep-link service and logs in silently when the SDK still holds a
// token; a login asks for the read permissions. With a token the service keeps it (also in the
// encrypted store), marks the login network "facebook" and reads the player's user data, whose
// failure logs the SDK out and makes the player a guest. Graph requests and dialogs go out only
// while the login network is "facebook"; an app request's deletion goes out always.
//
// Without an SDK, init and login fail on the next frame, so the session goes on as a guest.
class MobileFacebookService : public BaseFacebookService {
public:
    static constexpr int NO_RESULT = 0;
    static constexpr int LOGGED_IN = 1;
    static constexpr int NOT_LOGGED_IN = 2;
    static constexpr const char* APPLICATION_TURNED_OFF = "APPLICATION_TURNED_OFF";

    MobileFacebookService(ServiceDependencies dependencies, FacebookServiceCollaborators collaborators);
    ~MobileFacebookService() override;

    void init(Callback success, Callback failure) override;
    void login(Callback success, Callback failure) override;
    void loginWithPublishPermissions(const std::vector<std::string>& permissions) override;
    void loginWithReadPermissions(const std::vector<std::string>& permissions, Callback success = {},
                                  Callback failure = {}) override;
    void logout() override;
    bool isLoggedIn() const override { return loginResult_ == LOGGED_IN; }
    int loginResult() const { return loginResult_; }

    void api(const std::string& method, GraphCallback callback = {}, Value params = {},
             const std::string& requestMethod = "GET") override;
    void ui(const std::string& method, const Value& data, DialogCallback callback = {},
            const Value& display = {}) override;
    void loadInvitableFriends() override;
    void trackPurchase(const std::string& packageId, double price, const std::string& currency) override;

protected:
    void deleteObject(const std::string& objectId) override;

private:
    bool sdkLoggedIn() const;
    // Without an SDK a login fails on the next frame.
    void failWithoutSdk(Callback failure);
    // The steps after the SDK holds a token: keep it, mark the network, read the user.
    void afterToken(Callback success, Callback failure);
    void onUserLoaded(const Value& answer, Callback success, Callback failure);
    void onInvitableFriendsLoaded(const Value& page, uint64_t generation);
    void later(Callback call);
    bool onFacebook() const;

    int loginResult_ = NO_RESULT;
    uint64_t invitableGeneration_ = 0;
};

}  // namespace lumi
