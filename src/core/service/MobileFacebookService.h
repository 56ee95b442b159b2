#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/service/IFacebookService.h"

namespace lumi {

class IFacebookSdk;
class Injector;
struct FacebookAccessToken;
class ProcessManager;

// The social network's login over the device's SDK (IFacebookSdk, when the device context
// binds one): a login asks for the read permissions, takes the SDK's token and then the
// player's user data ("me"), and holds both before it reports success. Without an SDK, as
// on a desktop without the network's app, init and login fail on the next frame, so the
// session goes on as a guest.
class MobileFacebookService : public IFacebookService {
public:
    // The user data asked for after a login.
    static constexpr const char* USER_PATH = "me";
    static constexpr const char* USER_FIELDS = "id,first_name,last_name";

    MobileFacebookService() = default;
    ~MobileFacebookService() override;
    MobileFacebookService(const MobileFacebookService&) = delete;
    MobileFacebookService& operator=(const MobileFacebookService&) = delete;

    void inject(Injector& injector);

    void init(std::function<void()> success, std::function<void()> failure) override;
    void login(std::function<void()> success, std::function<void()> failure) override;
    std::optional<std::string> accessToken() const override { return token_; }
    std::optional<FacebookUser> user() const override { return user_; }
    void logout() override;

private:
    // A login's outcome: without a usable token the service forgets everything and fails;
    // with one it goes on to read the player's user data.
    void acceptToken(const std::optional<FacebookAccessToken>& token, std::function<void()> success,
                     std::function<void()> failure);
    void loadUser(std::function<void()> success, std::function<void()> failure);
    void forget();
    void later(std::function<void()> call);

    std::weak_ptr<ProcessManager> scheduler_;
    std::shared_ptr<IFacebookSdk> sdk_;
    std::string appId_;
    std::optional<std::string> token_;
    std::optional<FacebookUser> user_;
    // Answers that arrive after the service is gone find this expired.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace lumi
