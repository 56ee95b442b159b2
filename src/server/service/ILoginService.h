#pragma once

#include <string>

#include "server/service/ServiceCallback.h"

namespace lumi {

// The social-network login on the game server and the logout.
class ILoginService {
public:
    virtual ~ILoginService() = default;

    // A flag that nothing reads.
    virtual bool loginRequired() const = 0;
    virtual void setLoginRequired(bool required) = 0;
    // A login by name or by account id alone carries no secret: neither is sent.
    virtual void loginWithUserName(const std::string& userName) = 0;
    virtual void loginWithVantId(const std::string& vantId) = 0;
    // "user/login" with the social network's access token and user id.
    virtual void loginWithFacebookAccessToken(const std::string& accessToken, const std::string& fbUserId,
                                              ServiceCallback success = {}, ServiceCallback failure = {}) = 0;
    // "user/logout": the server context is forgotten first; the answer clears the logged-in flag.
    virtual void logout(ServiceCallback success = {}, ServiceCallback failure = {}) = 0;
    // The HTTP status with which this service was last halted (502 and 503: maintenance).
    virtual int abortedStatusCode() const = 0;
};

}  // namespace lumi
