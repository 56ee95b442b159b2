#pragma once

#include <memory>

#include "core/process/SingleInstanceProcess.h"

namespace lumi {

class BaseSignal;
class IFacebookService;
class IGameSpecs;
class ILoginService;
class IVTGService;
class LoginModel;
class ProgressTrackerModel;
class ServiceRegistry;
class VTGSlotsPlayerModel;
class ViewLayerManager;

// The login again after a session restart, with the busy spinner up: every service stopped,
// the sale multiplier of the settings applied, then the stored login of the player's network
// ("vtg" or "guest": the account; "facebook": the network's token, after a network login when
// it holds none). Success starts the services again and puts the post-login step on "hidden".
// A refusal for maintenance (status 502 or 503 on the login or account service) shows the
// maintenance alert and waits, spinner up and services stopped, for its "Retry", which
// restarts and tries again; any other refusal, no stored login or an unknown network restarts
// into the login screen.
//
// One relogin runs at a time (see SingleInstanceProcess).
class TryRelogin : public SingleInstanceProcess {
public:
    static constexpr const char* KIND = "TryRelogin";

    TryRelogin() : SingleInstanceProcess(KIND) {}
    void inject(Injector& injector) override;

protected:
    void onLiveReady() override;

private:
    void loginWithToken();
    void succeeded();
    void failed();
    void end(bool retry);
    bool isServerMaintenance() const;

    // Weakly: the layers hold the steps.
    std::weak_ptr<ViewLayerManager> layers_;
    std::shared_ptr<IVTGService> accounts_;
    std::shared_ptr<ILoginService> loginService_;
    std::shared_ptr<IFacebookService> facebook_;
    std::shared_ptr<LoginModel> loginModel_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<ProgressTrackerModel> progress_;
    std::shared_ptr<ServiceRegistry> registry_;
    std::shared_ptr<BaseSignal> showSpinner_;
    std::shared_ptr<BaseSignal> hideSpinner_;
    std::shared_ptr<BaseSignal> networkError_;
    bool ended_ = false;
};

}  // namespace lumi
