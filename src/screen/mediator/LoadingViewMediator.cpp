/*
 * Turns the loading signals into changes on the built screen, or keeps the last request in
 * requestedVisible_ until layoutComplete can apply it. Showing and hiding go through showSteps and
 * hideSteps, which also swap the screen's two tracked animations. Spinner signals go to spinner_,
 * which has no controls to show until layoutComplete attaches them. The signal listeners and the
 * callbacks handed to the spinner and the dots hold weak pointers, so they keep neither the
 * mediator nor the screen alive.
 */
#include "screen/mediator/LoadingViewMediator.h"

#include <cmath>

#include "core/record/Coercion.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "platform/time/WallClockTimers.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Label.h"
#include "screen/util/AnimationManager.h"
#include "screen/view/LayoutSubView.h"
#include "screen/view/LoadingView.h"
#include "server/model/ProgressTrackerModel.h"

namespace lumi {
namespace {

constexpr const char* ON_SHOW = "OnShow";
constexpr const char* ON_HIDE = "OnHide";

// Null or undefined becomes an empty string, so with neither version mapped the label reads ":";
// "1.4" and "77" give "1.4:77".
std::string text(const Value& value) { return value.isNullish() ? std::string() : Coercion::toText(value); }

}  // namespace

void LoadingViewMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    in.fill(showLoading_, "ShowLoadingViewSignal");
    in.fill(hideLoading_, "HideLoadingViewSignal");
    in.fill(showSpinner_, "ShowSpinnerSignal");
    in.fill(hideSpinner_, "HideSpinnerSignal");
    in.fill(serviceRetry_, "ServiceRetrySignal");
    in.fill(tracker_);
    in.fill(timers_);
    Value flags;
    // Without mapped flags interactivity_ is left unset and setInteractive does nothing.
    if (in.fill(flags, "isInteractive")) interactivity_ = flags.asObject();
    Value appVersion;
    Value staticDataVersion;
    in.fill(appVersion, "appVersion");
    in.fill(staticDataVersion, "staticDataVersion");
    version_ = text(appVersion) + ":" + text(staticDataVersion);
    dots_ = std::make_unique<LoadingDots>(timers_);
}

std::shared_ptr<BaseLayoutView> LoadingViewMediator::getView() { return injectedView<LoadingView>(); }

std::shared_ptr<LoadingView> LoadingViewMediator::view() const { return std::dynamic_pointer_cast<LoadingView>(screen()); }

// Wraps a member handler for a signal. It calls shared_from_this, so the mediator must already be
// owned by a shared_ptr; once it is gone the listener does nothing.
LoadingViewMediator::SignalListener LoadingViewMediator::listener(Handler handler) {
    std::weak_ptr<LoadingViewMediator> weak = std::static_pointer_cast<LoadingViewMediator>(shared_from_this());
    return ListenerManager::signalListener([weak, handler](const ValueList& values) {
        if (auto self = weak.lock()) ((*self).*handler)(values);
    });
}

// These two are heard apart from the rest because their handlers can work without a screen: they
// record the request first.
void LoadingViewMediator::onMediatorRegister() {
    if (showLoading_) addControlSignalListener(*showLoading_, listener(&LoadingViewMediator::onShowRequested));
    if (hideLoading_) addControlSignalListener(*hideLoading_, listener(&LoadingViewMediator::onHideRequested));
}

void LoadingViewMediator::registerListeners() {
    if (tracker_) addControlSignalListener(tracker_->progressTrackerSignal(), listener(&LoadingViewMediator::onProgress));
    if (serviceRetry_) addControlSignalListener(*serviceRetry_, listener(&LoadingViewMediator::onServiceRetry));
    if (showSpinner_) addControlSignalListener(*showSpinner_, listener(&LoadingViewMediator::onShowSpinner));
    if (hideSpinner_) addControlSignalListener(*hideSpinner_, listener(&LoadingViewMediator::onHideSpinner));
}

void LoadingViewMediator::layoutComplete() {
    auto screen = view();
    if (!screen) return;
    screen->setProgress(0);
    if (const auto& sub = screen->spinner()) {
        std::weak_ptr<LoadingView> weak = screen;
        std::weak_ptr<LayoutSubView> weakSub = sub;
        LoadingSpinner::Parts parts;
        parts.view = sub;
        parts.control = sub->getControl("Spinner");
        parts.scheduler = screen->viewProcessManager();
        // The spinner stores this function for as long as the mediator lives, so it takes the
        // screen and the sub-view weakly.
        parts.playSpin = [weak, weakSub](const std::shared_ptr<DisplayObject>& control) -> std::shared_ptr<Animation> {
            auto owner = weak.lock();
            // Without a spin of its own the spinner turns the control itself.
            if (!owner || !owner->hasAnimation(LoadingSpinner::SPIN)) return nullptr;
            // The screen's "Spin" names the spinner's control, which lives in the sub-view.
            AnimationTarget on{control,
                               [weakSub](std::string_view name) -> std::shared_ptr<DisplayObject> {
                                   auto spinner = weakSub.lock();
                                   return spinner ? spinner->getControl(name) : nullptr;
                               },
                               weak};
            return owner->animation().playAnimation(LoadingSpinner::SPIN, on, Value(), owner.get());
        };
        spinner_.attach(std::move(parts));
    }
    // The built screen stands visible: a show that came before now runs on it once.
    if (requestedVisible_) {
        // Called directly, because onShowRequested skips a screen that is already visible, as this
        // one is.
        showSteps(*screen);
    } else {
        hideSteps(*screen);
    }
}

void LoadingViewMediator::onShowRequested(const ValueList&) {
    // Recorded before the screen is checked, so that a request that comes too early is not lost.
    requestedVisible_ = true;
    auto screen = view();
    // The visibility check keeps a repeated show from resetting the progress and starting "OnShow"
    // again.
    if (screen && screen->isLoaded() && !screen->visible()) showSteps(*screen);
    setInteractive(true);
}

void LoadingViewMediator::onHideRequested(const ValueList&) {
    requestedVisible_ = false;
    auto screen = view();
    if (screen && screen->isLoaded() && screen->visible()) hideSteps(*screen);
    setInteractive(false);
}

void LoadingViewMediator::onProgress(const ValueList& values) {
    auto screen = view();
    if (!screen || !screen->visible()) return;
    // A dispatch without a value, or with one that is not a number, passes NaN on, which stays
    // distinct from a real progress of 0.
    const auto progress = values.empty() ? std::nullopt : values[0].asNumber();
    screen->setProgress(progress ? *progress : std::nan(""));
}

void LoadingViewMediator::onServiceRetry(const ValueList&) {
    if (auto screen = view()) screen->showNetworkIssues();
}

void LoadingViewMediator::onShowSpinner(const ValueList&) {
    auto screen = view();
    // A screen that is missing counts as not showing, so the spinner may appear.
    spinner_.raise(screen && screen->visible());
}

void LoadingViewMediator::onHideSpinner(const ValueList&) { spinner_.lower(); }

// The screen must be visible before the dots start, since their condition reads visible().
void LoadingViewMediator::showSteps(LoadingView& screen) {
    screen.setVisible(true);
    screen.resetProgress();
    if (const auto& label = screen.versionNumber()) label->setText(version_);
    swapAnimation(screen, ON_HIDE, ON_SHOW);
    std::weak_ptr<LoadingView> weak = std::static_pointer_cast<LoadingView>(screen.sharedFromThis());
    if (!dots_) dots_ = std::make_unique<LoadingDots>(timers_);
    // hideSteps makes no call to the dots; this condition turns false when the screen is hidden or
    // destroyed.
    dots_->start(screen.loadingLabel(), [weak] {
        auto owner = weak.lock();
        return owner && owner->visible();
    });
    // Waits counted before the show are dropped: after two raises the count goes from 2 to 0, and
    // their two lowers leave it at 0.
    spinner_.reset();
}

void LoadingViewMediator::hideSteps(LoadingView& screen) {
    screen.setVisible(false);
    // Nothing else here hides the marker, so without this line the next show would still carry it.
    if (const auto& marker = screen.networkIssues()) marker->setVisible(false);
    swapAnimation(screen, ON_SHOW, ON_HIDE);
}

// The old animation is stopped first, so that the two do not drive the same controls together.
// Tracking by name is what lets the next swap find this one: a show kills "OnHide" and adds
// "OnShow", and the following hide kills "OnShow". Without a scheduler the animation plays
// untracked.
void LoadingViewMediator::swapAnimation(LoadingView& screen, const char* stop, const char* play) {
    const auto& scheduler = screen.viewProcessManager();
    if (scheduler) scheduler->killTween(stop);
    auto animation = screen.playAnimation(play);
    if (animation && scheduler) scheduler->addTween(play, animation);
}

void LoadingViewMediator::setInteractive(bool loading) {
    if (interactivity_) interactivity_->set("loading", Value(loading));
}

}  // namespace lumi
