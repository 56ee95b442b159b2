/*
 * Logs the player in again through the network the login model names, with the other services
 * halted meanwhile. Each path ends in succeeded(), which starts the services again and adds the
 * post-login step, or in failed(), which adds a restart either at once or after the player answers
 * a network-error popup. ended_ lets just one of these endings take effect, however many callbacks
 * arrive.
 */
#include "server/processes/TryRelogin.h"

#include "core/record/FunctionValue.h"
#include "core/service/IFacebookService.h"
#include "core/signals/BaseSignal.h"
#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/LoginModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/DoLogin.h"
#include "server/processes/GameRestart.h"
#include "server/service/ILoginService.h"
#include "server/service/IVTGService.h"
#include "server/service/ServiceRegistry.h"

namespace lumi {

void TryRelogin::inject(Injector& injector) {
    SingleInstanceProcess::inject(injector);
    injector.fill(layers_);
    injector.fill(accounts_);
    injector.fill(loginService_);
    injector.fill(facebook_);
    injector.fill(loginModel_);
    injector.fill(player_);
    injector.fill(specs_);
    injector.fill(progress_);
    injector.fill(registry_);
    injector.fill(showSpinner_, "ShowSpinnerSignal");
    injector.fill(hideSpinner_, "HideSpinnerSignal");
    injector.fill(networkError_, "DisplayNativeNetworkErrorPopupSignal");
}

void TryRelogin::onLiveReady() {
    if (showSpinner_) showSpinner_->dispatch();
    // The account and login services lift their own halt for each request they send.
    if (registry_) registry_->stopAllServices();
    const auto settings = specs_ ? specs_->getSpecAs<GameSettings>("GameSettings", 1) : nullptr;
    // The sale state is brought in line with the loaded settings before any login is tried, so it
    // is updated even if the relogin fails.
    if (player_ && settings) player_->updateSaleActive(settings->saleMultiplier);

    // A relogin needs an account that is already logged in; otherwise no request is sent.
    if (!accounts_ || !accounts_->isLoggedIn()) {
        failed();
        return;
    }
    const auto network = loginModel_ ? loginModel_->sn() : std::nullopt;
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    // Both of these networks log in through the account service, which is called without explicit
    // credentials.
    if (network && (*network == LoginModel::SN_VTG || *network == LoginModel::SN_GUEST)) {
        accounts_->login(
            std::nullopt, std::nullopt,
            [self, this](const std::vector<Value>&) {
                if (auto keep = self.lock()) succeeded();
            },
            [self, this](const std::vector<Value>&) {
                if (auto keep = self.lock()) failed();
            });
        return;
    }
    if (network && *network == LoginModel::SN_FACEBOOK && facebook_) {
        // With both values at hand the Facebook login is skipped; otherwise loginWithToken()
        // follows once that login succeeds.
        if (facebook_->accessToken() && facebook_->userId()) {
            loginWithToken();
            return;
        }
        facebook_->login(
            [self, this] {
                if (auto keep = self.lock()) loginWithToken();
            },
            [self, this] {
                if (auto keep = self.lock()) failed();
            });
        return;
    }
    // Any other network has no stored login to use: a failed relogin, never a wait.
    failed();
}

void TryRelogin::loginWithToken() {
    // The service is checked again and the values are read afresh, since they may have changed
    // during the login; if either is missing the relogin fails before a request is sent.
    const auto token = facebook_ ? facebook_->accessToken() : std::nullopt;
    const auto user = facebook_ ? facebook_->userId() : std::nullopt;
    if (!token || !user || !loginService_) {
        failed();
        return;
    }
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    loginService_->loginWithFacebookAccessToken(
        *token, *user,
        [self, this](const std::vector<Value>&) {
            if (auto keep = self.lock()) succeeded();
        },
        [self, this](const std::vector<Value>&) {
            if (auto keep = self.lock()) failed();
        });
}

// Looks at the status codes with which the login and account services last aborted. HTTP 502 and
// 503 count as maintenance, so a 500 or 401 leads straight to a restart. One service reporting
// such a code is enough.
bool TryRelogin::isServerMaintenance() const {
    auto maintenance = [](int status) { return status == 502 || status == 503; };
    return (loginService_ && maintenance(loginService_->abortedStatusCode())) ||
           (accounts_ && maintenance(accounts_->abortedStatusCode()));
}

void TryRelogin::succeeded() {
    // Guards against a second ending, which would add another post-login step and complete twice.
    if (ended_) return;
    ended_ = true;
    // Undoes the halt from onLiveReady() before the post-login step is added, so that step finds
    // the services running.
    if (registry_) registry_->startAllServices();
    if (progress_) progress_->setLoadStep(progress_->loadStep() + 1);
    auto injector = injector_.lock();
    if (auto layers = layers_.lock(); injector && layers) {
        layers->layerAddChild("hidden", injector->instantiate<DoLogin>());
    }
    dispatchComplete();
    if (hideSpinner_) hideSpinner_->dispatch();
}

void TryRelogin::failed() {
    if (ended_) return;
    // Without the popup signal nobody could trigger the retry, so even a maintenance failure ends
    // the step directly.
    if (!isServerMaintenance() || !networkError_) {
        end(false);
        return;
    }
    // ended_ stays false while the popup is up: the step is not complete, and the retry callback
    // is what finishes it. The weak handle makes a tap harmless once the step is gone.
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    auto retry = std::make_shared<FunctionValue>([self](std::span<const Value>) {
        if (auto relogin = std::static_pointer_cast<TryRelogin>(self.lock())) relogin->end(true);
        return Value();
    });
    networkError_->dispatchAsync(ValueList{Value(503), Value(std::shared_ptr<HostObject>(retry))});
}

void TryRelogin::end(bool retry) {
    if (ended_) return;
    ended_ = true;
    // Adding the restart can remove this step from its layer, and the members are still used after
    // that.
    auto keep = sharedFromThis();
    auto injector = injector_.lock();
    if (auto layers = layers_.lock(); injector && layers) {
        // The restart takes the opposite of retry: true after a plain failure, false when the
        // player chose to retry from the popup. Since it is built by hand with an argument, it
        // must be injected explicitly before it joins the layer.
        auto restart = std::make_shared<GameRestart>(!retry);
        injector->injectInto(*restart);
        layers->layerAddChild("hidden", restart);
    }
    dispatchComplete();
    if (hideSpinner_) hideSpinner_->dispatch();
}

}  // namespace lumi
