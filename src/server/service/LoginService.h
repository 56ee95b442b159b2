#pragma once

#include <optional>
#include <string>

#include "server/service/BaseLoginService.h"
#include "server/service/ILoginService.h"

namespace lumi {

// The social-network login on the game server ("user/login" with the network's access token)
// and the logout. A successful login sets the account service's logged-in flags; a failed one
// changes nothing here. Request ids of the social network go with the next such login, once.
class LoginService : public BaseLoginService, public ILoginService {
public:
    static constexpr const char* LOGIN_REQUEST = "user/login";
    static constexpr const char* LOGOUT_REQUEST = "user/logout";

    LoginService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> playerModel,
                 LoginCollaborators collaborators);

    // "?vtg_source=" and the platform, then "&subplatform=" and the sub-platform when there is
    // one; made once for the class.
    static const std::string& platformQuery() { return classQuery(); }
    // Kept for the next social-network login.
    static void setRequestIds(std::optional<std::string> ids);
    // Set and not blank.
    static bool hasRequestIds();

    bool loginRequired() const override { return loginRequired_; }
    void setLoginRequired(bool required) override { loginRequired_ = required; }
    void loginWithUserName(const std::string& userName) override;
    void loginWithVantId(const std::string& vantId) override;
    void loginWithFacebookAccessToken(const std::string& accessToken, const std::string& fbUserId,
                                      ServiceCallback success = {}, ServiceCallback failure = {}) override;
    void logout(ServiceCallback success = {}, ServiceCallback failure = {}) override;
    int abortedStatusCode() const override { return BaseService::abortedStatusCode(); }

protected:
    void handleLoadComplete(const Value& decoded) override;
    IVTGService* accountService() override { return collaborators_.accountService.get(); }

private:
    static std::string& classQuery();
    static std::optional<std::string>& requestIds();
    bool loginRequired_ = false;
};

}  // namespace lumi
