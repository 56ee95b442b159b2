#pragma once

#include <optional>
#include <string>

#include "server/service/BaseLoginService.h"
#include "server/service/IVTGService.h"

namespace lumi {

class Object;

// The game server's account requests (the "user/" paths and "common/setSessionSource"). It
// keeps the maker account's id and one-time login token on the device and owns the logged-in
// flags.
//
// A login always carries a secret: after every successful login the service asks for a fresh
// one-time token ("user/requestotl") and stores it, so that the next login() sends the id with
// it. A stored id without a token counts as no credentials. Answers that are not 2xx never
// become tokens.
class VTGService : public BaseLoginService, public IVTGService {
public:
    static constexpr const char* LOGIN_REQUEST = "user/login";
    static constexpr const char* CREATE_GUEST_REQUEST = "user/createguest2";
    static constexpr const char* CREATE_REQUEST = "user/create";
    static constexpr const char* CREATION_TOKEN_REQUEST = "user/requestcreate";
    static constexpr const char* LOGIN_TOKEN_REQUEST = "user/requestotl";
    static constexpr const char* STATUS_REQUEST = "user/status";

    VTGService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> playerModel,
               LoginCollaborators collaborators);

    // Appended to the guest creation, the account creation and the login.
    const std::string& platformQuery() const { return platformQuery_; }

    void requestCreationToken(ServiceCallback success = {}, ServiceCallback failure = {}) override;
    void requestLoginToken(ServiceCallback success = {}, ServiceCallback failure = {}) override;
    void reportSource(const Value& data) override;
    void createGuestUserAccount(const std::string& createToken, const std::string& firstName,
                                std::optional<std::string> vtgDevice, ServiceCallback success = {},
                                ServiceCallback failure = {}) override;
    void createUserAccount(const std::string& createToken, const std::string& name, const std::string& email,
                           const std::string& password, bool optIn) override;
    void verifyCode(const std::string& vantId, const std::string& code) override;
    void resendVerifyCode(const std::string& vantId) override;
    void forgotPassword(const std::string& email) override;
    void setIdentity(const std::string& firstName, const std::string& pictureUrl) override;
    void loginStatus() override;
    void login(std::optional<std::string> email = std::nullopt, std::optional<std::string> password = std::nullopt,
               ServiceCallback success = {}, ServiceCallback failure = {}) override;
    bool hasVantId() override;
    void clearStoredLogin() override;
    bool isLoggedIn() const override { return loggedIn_; }
    void setIsLoggedIn(bool loggedIn) override { loggedIn_ = loggedIn; }
    bool hasLoggedInThisGameLoad() const override { return loggedInThisGameLoad_; }
    void setLoggedInThisGameLoad(bool loggedIn) override { loggedInThisGameLoad_ = loggedIn; }
    int abortedStatusCode() const override { return BaseService::abortedStatusCode(); }

    // The account id in memory: the stored one, or one a login or creation answer gave.
    const std::optional<std::string>& accountId() const { return accountId_; }

protected:
    void handleLoadComplete(const Value& decoded) override;
    IVTGService* accountService() override { return this; }

private:
    void loginAnswer(const Value& raw);
    void createAnswer(const std::string& text);
    // Keeps the id, and stores it when it reads as a number.
    void takeAccountId(const std::optional<std::string>& id);
    void reloadCredentials();
    void addHandoffFields(Object& fields) const;

    std::string platformQuery_;
    std::optional<std::string> loginToken_;
    std::optional<std::string> accountId_;
    std::optional<std::string> email_;
    std::optional<std::string> password_;
    std::optional<std::string> userName_;
    bool loggedIn_ = false;
    bool loggedInThisGameLoad_ = false;
};

}  // namespace lumi
