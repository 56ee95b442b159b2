#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/process/SingleInstanceProcess.h"

namespace lumi {

class IAppRatingService;
class IFacebookService;
class ILoginService;
class IVTGService;
class IiAdAttributionService;
class LoginModel;
class ProgressTrackerModel;
class ViewLayerManager;
class WallClockTimers;

// The first login of a session. It marks the game initialised, starts the rating prompt and,
// after a 2 ms runtime timer, lets the attribution service store its details; then it logs in
// with the social network's login when the network holds one, else as the guest bound to the
// device. The first failure of any kind turns to the guest login; a failure after that brings
// up the login screen. A success adds the post-login step to "hidden".
//
// One login step runs at a time: a second one follows the live one (see
// SingleInstanceProcess).
class TryLogin : public SingleInstanceProcess {
public:
    static constexpr const char* KIND = "TryLogin";
    static constexpr int64_t ATTRIBUTION_DELAY_MS = 2;

    TryLogin() : SingleInstanceProcess(KIND) {}
    ~TryLogin() override;

    // Whether any login, relogin, refresh or restart step is running.
    static bool alreadyAttempting() { return anyLive(); }

    void inject(Injector& injector) override;
    bool guestLoginAttempted() const { return guestAttempted_; }

protected:
    void onLiveReady() override;

private:
    void initFacebook();
    void facebookReady();
    void loginWithToken();
    void guestLogin();
    void failed();
    void succeeded();

    // Weakly: the layers hold the steps.
    std::weak_ptr<ViewLayerManager> layers_;
    std::shared_ptr<ProgressTrackerModel> progress_;
    std::shared_ptr<IFacebookService> facebook_;
    std::shared_ptr<IAppRatingService> rating_;
    std::shared_ptr<IiAdAttributionService> attribution_;
    std::shared_ptr<ILoginService> loginService_;
    std::shared_ptr<LoginModel> loginModel_;
    std::shared_ptr<IVTGService> accounts_;
    std::shared_ptr<WallClockTimers> timers_;
    std::optional<std::string> vtgDevice_;
    bool guestAttempted_ = false;
    uint64_t attributionTimer_ = 0;
};

}  // namespace lumi
