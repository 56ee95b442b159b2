/*
 * Takes a login attempt from a button press through a chain of service calls to succeeded() or
 * failed(). beginAttempt opens the attempt and numbers it; the callbacks made by forAttempt carry
 * that number, so an answer is dropped once a newer attempt has begun. The Facebook path fetches
 * an access token and logs in with it, while the guest path asks for a creation token and then
 * creates an account. Both raise the spinner and disable the buttons on the way in, and both
 * endings lower it again.
 */
#include "screen/mediator/LoginViewMediator.h"

#include "core/record/Coercion.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IFacebookService.h"
#include "core/signals/BaseSignal.h"
#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "screen/util/AnimationManager.h"
#include "screen/view/LoginView.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/processes/DoLogin.h"
#include "server/service/ILoginService.h"
#include "server/service/IVTGService.h"
#include "server/service/ServiceRegistry.h"

namespace lumi {
namespace {

// A name whose value is null or undefined gives an empty string, so the label and the seed field
// can use the result without a check.
std::string textValue(Injector& in, std::string_view name) {
    const Value v = in.value(name);
    return v.isNullish() ? std::string() : Coercion::toText(v);
}

}  // namespace

void LoginViewMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    in.fill(accounts_);
    in.fill(loginService_);
    in.fill(facebook_);
    in.fill(progress_);
    in.fill(services_);
    in.fill(layers_);
    // Inside the mediator map's scope the context's injector is mapped as Injector.
    if (!in.fill(injector_)) injector_ = in.weak_from_this();
    in.fill(showLoading_, "ShowLoadingViewSignal");
    in.fill(hideLoading_, "HideLoadingViewSignal");
    in.fill(showSpinner_, "ShowSpinnerSignal");
    in.fill(hideSpinner_, "HideSpinnerSignal");
    in.fill(foregrounded_, "AppForegroundedSignal");
    appVersion_ = textValue(in, "appVersion");
    staticDataVersion_ = textValue(in, "staticDataVersion");
    vtgDevice_ = textValue(in, "vtgDevice");
}

std::shared_ptr<BaseLayoutView> LoginViewMediator::getView() { return injectedView<LoginView>(); }

// Guards only against the mediator's end, not against a newer attempt; it serves the button
// presses and the foreground steps, which belong to no attempt. Service answers go through
// forAttempt.
std::function<void()> LoginViewMediator::whileAlive(void (LoginViewMediator::*step)()) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    return [weak, step] {
        if (auto self = std::static_pointer_cast<LoginViewMediator>(weak.lock())) ((*self).*step)();
    };
}

// The number is taken when the callback is made, so call this after beginAttempt. Example: attempt
// 1 is released after a return to the foreground and the player presses again, making attempt_ 2;
// a late answer to attempt 1 then compares 1 with 2 and is dropped. Had the player not pressed,
// attempt_ would still be 1 and the answer would run.
ServiceCallback LoginViewMediator::forAttempt(std::function<void(LoginViewMediator&, const std::vector<Value>&)> step) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    return [weak, attempt = attempt_, step = std::move(step)](const std::vector<Value>& args) {
        auto self = std::static_pointer_cast<LoginViewMediator>(weak.lock());
        if (self && self->attempt_ == attempt) step(*self, args);
    };
}

void LoginViewMediator::registerListeners() {
    facebookButton_ = getButton(FACEBOOK_BUTTON, true);
    guestButton_ = getButton(GUEST_BUTTON, true);
    seed_ = getControlOfKind<ui::TextInput>(SEED_INPUT, true);
    // The field starts with the "vtgDevice" value; guestTokenReceived reads whatever it holds by
    // then.
    if (seed_) seed_->setText(vtgDevice_);
    if (auto view = std::dynamic_pointer_cast<LoginView>(screen()); view && view->versionNumber()) {
        view->versionNumber()->setText(appVersion_ + ":" + staticDataVersion_);
    }
    if (foregrounded_) {
        addControlSignalListener(*foregrounded_, ListenerManager::signalListener(
                                                      [call = whileAlive(&LoginViewMediator::onForegrounded)](
                                                          const ValueList&) { call(); }));
    }
    // Capturing this is enough here, as the lambda is used only within this call; the listeners it
    // returns hold the mediator weakly through whileAlive.
    auto pressed = [this](void (LoginViewMediator::*handler)()) {
        return ListenerManager::eventListener([call = whileAlive(handler)](Event&) { call(); });
    };
    if (facebookButton_) addButtonListeners(FACEBOOK_BUTTON, pressed(&LoginViewMediator::onFacebookTriggered));
    if (guestButton_) addButtonListeners(GUEST_BUTTON, pressed(&LoginViewMediator::onGuestTriggered));
}

void LoginViewMediator::layoutComplete() {
    if (services_) services_->startAllServices();
    // Sent before the screen is looked up, so the loading screen is asked to go even if this one
    // is missing.
    dispatch(hideLoading_);
    if (auto group = getControl(GUEST_INPUT, true)) group->setVisible(false);
    auto view = screen();
    if (!view) return;
    std::weak_ptr<BaseLayoutView> weak = view;
    // The target has no control of its own; the animation finds its controls by name, through a
    // weak pointer to the screen.
    AnimationTarget target{nullptr,
                           [weak](std::string_view name) -> std::shared_ptr<DisplayObject> {
                               auto owner = weak.lock();
                               return owner ? owner->getControl(name) : nullptr;
                           },
                           weak};
    auto animation = view->animation().playAnimation(ON_SHOW, target, Value(), view.get());
    if (auto scheduler = localProcessManager(); animation && scheduler) scheduler->addTween(ON_SHOW, animation);
}

// Returns false while an attempt runs, so a second press neither raises the spinner again nor
// starts another call. The new number is what makes older answers stale.
bool LoginViewMediator::beginAttempt() {
    if (attempting_) return false;
    attempting_ = true;
    ++attempt_;
    return true;
}

void LoginViewMediator::onFacebookTriggered() {
    if (!beginAttempt()) return;
    dispatch(showSpinner_);
    if (facebook_) {
        // The service's callbacks take no arguments, so each calls the wrapped step with an empty
        // list.
        facebook_->login(
            [call = forAttempt([](LoginViewMediator& self, const std::vector<Value>&) { self.facebookLoggedIn(); })] {
                call({});
            },
            [call = forAttempt([](LoginViewMediator& self, const std::vector<Value>&) { self.failed(); })] { call({}); });
    }
    setButtonsEnabled(false);
    // Without the service no answer can come, so the attempt ends here and the buttons come back.
    if (!facebook_) failed();
}

// Reached only from the login callback, so facebook_ is set. A missing or empty token, a missing
// user or no login service ends the attempt as a failure.
void LoginViewMediator::facebookLoggedIn() {
    const auto token = facebook_->accessToken();
    const auto user = facebook_->userId();
    if (!token || token->empty() || !user || !loginService_) {
        failed();
        return;
    }
    loginService_->loginWithFacebookAccessToken(
        *token, *user, forAttempt([](LoginViewMediator& self, const std::vector<Value>&) { self.succeeded(); }),
        forAttempt([](LoginViewMediator& self, const std::vector<Value>&) { self.failed(); }));
}

void LoginViewMediator::onGuestTriggered() {
    if (!beginAttempt()) return;
    dispatch(showSpinner_);
    setButtonsEnabled(false);
    if (!accounts_) {
        failed();
        return;
    }
    accounts_->requestCreationToken(
        forAttempt([](LoginViewMediator& self, const std::vector<Value>& args) {
            // An answer without a token is not a failure at this point: an empty string goes on to
            // the account creation.
            const bool given = !args.empty() && !args[0].isNullish();
            self.guestTokenReceived(given ? Coercion::toText(args[0]) : std::string());
        }),
        forAttempt([](LoginViewMediator& self, const std::vector<Value>&) { self.failed(); }));
}

// accounts_ is not checked again, since onGuestTriggered ends the attempt when it is missing.
void LoginViewMediator::guestTokenReceived(const std::string& token) {
    accounts_->createGuestUserAccount(
        token, GUEST_FIRST_NAME, seed_ ? seed_->text() : std::string(),
        forAttempt([](LoginViewMediator& self, const std::vector<Value>&) { self.succeeded(); }),
        forAttempt([](LoginViewMediator& self, const std::vector<Value>&) { self.failed(); }));
}

void LoginViewMediator::succeeded() {
    // Removing the screen ends this mediator; what the rest needs is held here.
    auto keep = shared_from_this();
    attempting_ = false;
    auto layers = layers_.lock();
    auto injector = injector_.lock();
    auto progress = progress_;
    auto showLoading = showLoading_;
    // The spinner's lower goes out before the loading screen is asked for, pairing with the raise
    // made when the attempt began.
    dispatch(hideSpinner_);
    if (auto view = screen()) {
        view->removeFromParent();
        view->dispose();
    }
    // Reset before the loading screen shows and before DoLogin is added, so neither begins on the
    // figures of an earlier load.
    if (progress) progress->resetProgress();
    dispatch(showLoading);
    if (layers && injector) layers->layerAddChild("hidden", injector->instantiate<DoLogin>());
}

// Serves both login paths, and the stored login is cleared in either case. attempt_ stays as it
// is; the next beginAttempt raises it.
void LoginViewMediator::failed() {
    attempting_ = false;
    if (accounts_) accounts_->clearStoredLogin();
    setButtonsEnabled(true);
    dispatch(hideSpinner_);
}

// The wait leaves a pending answer time to arrive before the buttons return. Without a scheduler
// nothing is released.
void LoginViewMediator::onForegrounded() {
    auto scheduler = localProcessManager();
    if (!scheduler) return;
    scheduler->delayCall(whileAlive(&LoginViewMediator::releaseAfterForeground), FOREGROUND_RELEASE_DELAY);
}

void LoginViewMediator::releaseAfterForeground() {
    attempting_ = false;
    setButtonsEnabled(true);
    dispatch(hideSpinner_);
}

// A button that the layout lacks is null and is skipped.
void LoginViewMediator::setButtonsEnabled(bool enabled) {
    if (facebookButton_) facebookButton_->setIsEnabled(enabled);
    if (guestButton_) guestButton_->setIsEnabled(enabled);
}

// A signal that was not mapped is skipped, so the steps around it still run.
void LoginViewMediator::dispatch(const std::shared_ptr<BaseSignal>& signal) {
    if (signal) signal->dispatch();
}

}  // namespace lumi
