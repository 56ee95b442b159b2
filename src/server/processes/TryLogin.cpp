/*
 * Runs a chain of asynchronous logins that ends in either succeeded() or failed(). The path goes
 * from the timer through attribution to the Facebook start-up and a token login. The first failure
 * anywhere along it diverts to the guest login, and guestAttempted_ makes the next one open the
 * login screen. Callbacks capture a weak handle beside the raw pointer and lock it before going
 * on, so an answer that arrives after the step is gone does nothing.
 */
#include "server/processes/TryLogin.h"

#include "core/context/SlotsSceneGameContext.h"
#include "core/record/Coercion.h"
#include "core/service/IAppRatingService.h"
#include "core/service/IFacebookService.h"
#include "core/service/IiAdAttributionService.h"
#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "platform/time/WallClockTimers.h"
#include "server/model/LoginModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/processes/DoLogin.h"
#include "server/processes/ShowLoginView.h"
#include "server/service/ILoginService.h"
#include "server/service/IVTGService.h"

namespace lumi {

TryLogin::~TryLogin() {
    // The timer callback writes to a member before it locks its weak handle, so it must not fire
    // once this object is destroyed.
    if (attributionTimer_ && timers_) timers_->cancel(attributionTimer_);
}

void TryLogin::inject(Injector& injector) {
    SingleInstanceProcess::inject(injector);
    injector.fill(layers_);
    injector.fill(progress_);
    injector.fill(facebook_);
    injector.fill(rating_);
    injector.fill(attribution_);
    injector.fill(loginService_);
    injector.fill(loginModel_);
    injector.fill(accounts_);
    injector.fill(timers_);
    const Value device = injector.value("vtgDevice");
    if (!device.isNullish()) vtgDevice_ = Coercion::toText(device);
}

void TryLogin::onLiveReady() {
    SlotsSceneGameContext::setGameHasInitialized(true);
    if (rating_) rating_->initialize();
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    auto attribution = [self, this] {
        // Zero means that no timer is pending, which keeps the destructor from cancelling one that
        // has already fired.
        attributionTimer_ = 0;
        auto keep = self.lock();
        if (!keep) return;
        // Attribution is optional: without the service the login goes straight on.
        if (!attribution_) {
            initFacebook();
            return;
        }
        attribution_->storeAttributionDetails([self, this] {
            if (auto keepAlive = self.lock()) initFacebook();
        });
    };
    if (timers_) {
        attributionTimer_ = timers_->once(ATTRIBUTION_DELAY_MS, attribution);
    } else {
        attribution();
    }
}

void TryLogin::initFacebook() {
    if (!facebook_) {
        // A missing Facebook service counts as the first failure and so leads to the guest login.
        failed();
        return;
    }
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    facebook_->init(
        [self, this] {
            if (auto keep = self.lock()) facebookReady();
        },
        [self, this] {
            if (auto keep = self.lock()) failed();
        });
}

void TryLogin::facebookReady() {
    if (loginModel_) loginModel_->setSn(std::string(LoginModel::SN_FACEBOOK));
    // A token and user id already held by the service spare the player the Facebook login.
    if (facebook_->accessToken() && facebook_->userId()) {
        loginWithToken();
        return;
    }
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    facebook_->login(
        [self, this] {
            if (auto keep = self.lock()) loginWithToken();
        },
        [self, this] {
            if (auto keep = self.lock()) failed();
        });
}

void TryLogin::loginWithToken() {
    // Both values are read again here because this is also reached after a fresh login, and a
    // login reported as successful does not by itself prove that they are set.
    const auto token = facebook_->accessToken();
    const auto user = facebook_->userId();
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

// Two requests in a row: a creation token, then the guest account made with it. Both share one
// failure callback, and since the guest attempt is already marked, a failure of either brings up
// the login screen.
void TryLogin::guestLogin() {
    if (!accounts_) {
        failed();
        return;
    }
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    auto fail = [self, this](const std::vector<Value>&) {
        if (auto keep = self.lock()) failed();
    };
    accounts_->requestCreationToken(
        [self, this, fail](const std::vector<Value>& args) {
            auto keep = self.lock();
            if (!keep) return;
            // A missing or null answer becomes an empty token, and the account request is still
            // sent.
            const std::string token = args.empty() || args[0].isNullish() ? std::string() : Coercion::toText(args[0]);
            accounts_->createGuestUserAccount(
                token, "Guest", vtgDevice_,
                [self, this](const std::vector<Value>&) {
                    if (auto keepAlive = self.lock()) succeeded();
                },
                fail);
        },
        fail);
}

void TryLogin::failed() {
    if (!guestAttempted_) {
        // Set before the call because guestLogin() can fail at once: without an account service it
        // re-enters failed(), which must then fall through to the login screen rather than recurse
        // without end.
        guestAttempted_ = true;
        guestLogin();
        return;
    }
    auto layers = layers_.lock();
    if (auto injector = injector_.lock(); injector && layers) {
        layers->layerAddChild("game", injector->instantiate<ShowLoginView>());
    }
    dispatchComplete();
}

void TryLogin::succeeded() {
    // The step count moves on before the post-login step is added, so that step starts from the
    // advanced value.
    if (progress_) progress_->setLoadStep(progress_->loadStep() + 1);
    auto layers = layers_.lock();
    if (auto injector = injector_.lock(); injector && layers) {
        layers->layerAddChild("hidden", injector->instantiate<DoLogin>());
    }
    dispatchComplete();
}

}  // namespace lumi
