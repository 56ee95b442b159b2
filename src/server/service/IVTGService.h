#pragma once

#include <optional>
#include <string>

#include "platform/value/Value.h"
#include "server/service/ServiceCallback.h"

namespace lumi {

// The game server's account requests: creation tokens, the guest account bound to the device,
// the login with the credentials kept on the device, and the two logged-in flags that the
// session flow reads. "At once" means before the call returns; every other callback runs on
// the next frame.
class IVTGService {
public:
    virtual ~IVTGService() = default;

    // "user/requestcreate": success with the creation token (the whole answer text).
    virtual void requestCreationToken(ServiceCallback success = {}, ServiceCallback failure = {}) = 0;
    // "user/requestotl": the one-time login token (the whole answer text) is kept and stored.
    virtual void requestLoginToken(ServiceCallback success = {}, ServiceCallback failure = {}) = 0;
    // "common/setSessionSource" with the caller's fields; nothing is read back.
    virtual void reportSource(const Value& data) = 0;
    // "user/createguest2": a guest account bound to the device id (the injected one when none is
    // given), then the login steps.
    virtual void createGuestUserAccount(const std::string& createToken, const std::string& firstName,
                                        std::optional<std::string> vtgDevice, ServiceCallback success = {},
                                        ServiceCallback failure = {}) = 0;
    // "user/create": an account with a name, e-mail and password; no login follows.
    virtual void createUserAccount(const std::string& createToken, const std::string& name, const std::string& email,
                                   const std::string& password, bool optIn) = 0;
    virtual void verifyCode(const std::string& vantId, const std::string& code) = 0;
    virtual void resendVerifyCode(const std::string& vantId) = 0;
    virtual void forgotPassword(const std::string& email) = 0;
    virtual void setIdentity(const std::string& firstName, const std::string& pictureUrl) = 0;
    // "user/status" when an account id is stored; the answer is only logged.
    virtual void loginStatus() = 0;
    // "user/login" with the first set of credentials that applies; without credentials that
    // carry a secret the failure runs at once and nothing is sent.
    virtual void login(std::optional<std::string> email = std::nullopt, std::optional<std::string> password = std::nullopt,
                       ServiceCallback success = {}, ServiceCallback failure = {}) = 0;
    // Whether an account id is stored.
    virtual bool hasVantId() = 0;
    // Forgets every login credential, in memory and on the device, and the logged-in flag.
    virtual void clearStoredLogin() = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void setIsLoggedIn(bool loggedIn) = 0;
    // Set by every successful login of either login service; never cleared.
    virtual bool hasLoggedInThisGameLoad() const = 0;
    virtual void setLoggedInThisGameLoad(bool loggedIn) = 0;
    // The HTTP status with which this service was last halted (502 and 503: maintenance).
    virtual int abortedStatusCode() const = 0;
};

}  // namespace lumi
