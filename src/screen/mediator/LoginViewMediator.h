#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screen/mediator/BaseLayoutViewMediator.h"
#include "server/service/ServiceCallback.h"

namespace lumi {

class BaseSignal;
class IFacebookService;
class ILoginService;
class IVTGService;
class LoginView;
class ProgressTrackerModel;
class ServiceRegistry;
class ViewLayerManager;

namespace ui {
class TextInput;
}

// The login screen's mediator: the player logs in through the social network or plays as a
// guest, one attempt at a time. While an attempt runs both buttons are disabled and the
// loading screen's spinner is raised once; a failure at any step forgets the stored login and
// gives the buttons back, with no message; a success removes and disposes the screen, resets
// the loading progress, shows the loading screen and puts one DoLogin on "hidden", which
// carries on with the session.
//
// A return to the foreground gives the buttons back after FOREGROUND_RELEASE_DELAY seconds on
// the screen's scheduler, so that an attempt whose answer never came (the network's app was
// left mid-login) does not keep the screen blocked.
class LoginViewMediator : public BaseLayoutViewMediator {
public:
    static constexpr const char* FACEBOOK_BUTTON = "facebookConnectButton";
    static constexpr const char* GUEST_BUTTON = "guest";
    static constexpr const char* SEED_INPUT = "seed";
    static constexpr const char* GUEST_INPUT = "GuestInput";
    static constexpr const char* ON_SHOW = "OnShow";
    static constexpr const char* GUEST_FIRST_NAME = "Guest";
    static constexpr double FOREGROUND_RELEASE_DELAY = 1;

    void inject(Injector& in) override;

    // Whether an attempt is under way (the buttons are disabled).
    bool attempting() const { return attempting_; }

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void registerListeners() override;
    void layoutComplete() override;

private:
    void onFacebookTriggered();
    void onGuestTriggered();
    void facebookLoggedIn();
    void guestTokenReceived(const std::string& token);
    void succeeded();
    void failed();
    void onForegrounded();
    void releaseAfterForeground();
    bool beginAttempt();
    void setButtonsEnabled(bool enabled);
    static void dispatch(const std::shared_ptr<BaseSignal>& signal);
    // The step, run only while the mediator lives.
    std::function<void()> whileAlive(void (LoginViewMediator::*step)());
    // A service answer of the attempt under way: run while the mediator lives and no later
    // attempt has begun.
    ServiceCallback forAttempt(std::function<void(LoginViewMediator&, const std::vector<Value>&)> step);

    std::shared_ptr<IVTGService> accounts_;
    std::shared_ptr<ILoginService> loginService_;
    std::shared_ptr<IFacebookService> facebook_;
    std::shared_ptr<ProgressTrackerModel> progress_;
    std::shared_ptr<ServiceRegistry> services_;
    std::weak_ptr<ViewLayerManager> layers_;
    std::weak_ptr<Injector> injector_;
    std::shared_ptr<BaseSignal> showLoading_, hideLoading_, showSpinner_, hideSpinner_, foregrounded_;
    std::string appVersion_, staticDataVersion_, vtgDevice_;

    std::shared_ptr<ui::Button> facebookButton_, guestButton_;
    std::shared_ptr<ui::TextInput> seed_;
    bool attempting_ = false;
    // Counts attempts: after the foreground release the answer of the attempt still counts,
    // until the player begins another.
    unsigned attempt_ = 0;
};

}  // namespace lumi
