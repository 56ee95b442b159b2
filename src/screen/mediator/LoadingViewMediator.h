#pragma once

#include <memory>
#include <string>

#include "platform/value/Object.h"
#include "platform/value/ValueList.h"
#include "screen/mediator/BaseLayoutViewMediator.h"
#include "screen/mediator/LoadingDots.h"
#include "screen/mediator/LoadingSpinner.h"

namespace lumi {

class BaseSignal;
class LoadingView;
class WallClockTimers;

// Shows and hides the loading screen on request and keeps the busy spinner's count. Other
// parts never touch the screen; they dispatch "ShowLoadingViewSignal" and
// "HideLoadingViewSignal" (heard from the mediator's creation, before the screen has built),
// "ShowSpinnerSignal" and "HideSpinnerSignal" (counted from the screen's layout on), and
// "ServiceRetrySignal", which shows the network-issues marker, visible or not. While the
// screen shows, the loading progress lights its chips.
//
// Showing: the screen visible with its progress reset, the version label as
// "<appVersion>:<staticDataVersion>", "OnShow" played in place of "OnHide", the dots
// started, the spinner hidden with its count back at 0. Hiding: the screen and its marker
// hidden, "OnHide" played in place of "OnShow". A show while it shows and a hide while it is
// hidden change nothing on the screen. Either request writes the key "loading" of the
// shared "isInteractive" flags.
//
// When the screen's layout completes it writes progress 0 and applies the last request. The
// built screen stands visible then: a hide (or no request at all) hides it, and a show that
// came early runs the show steps once on it, so that it gets its version, dots and "OnShow".
class LoadingViewMediator : public BaseLayoutViewMediator {
public:
    LoadingViewMediator();

    void inject(Injector& in) override;

    bool requestedVisible() const { return requestedVisible_; }
    int spinnerCount() const { return spinner_.count(); }

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void onMediatorRegister() override;
    void registerListeners() override;
    void layoutComplete() override;

private:
    using Handler = void (LoadingViewMediator::*)(const ValueList&);
    SignalListener listener(Handler handler);
    std::shared_ptr<LoadingView> view() const;

    void onShowRequested(const ValueList&);
    void onHideRequested(const ValueList&);
    void onProgress(const ValueList& values);
    void onServiceRetry(const ValueList&);
    void onShowSpinner(const ValueList&);
    void onHideSpinner(const ValueList&);

    void showSteps(LoadingView& screen);
    void hideSteps(LoadingView& screen);
    // Stops one of the screen's tracked animations and plays another, tracked by its name.
    void swapAnimation(LoadingView& screen, const char* stop, const char* play);
    void setInteractive(bool loading);

    std::shared_ptr<BaseSignal> showLoading_;
    std::shared_ptr<BaseSignal> hideLoading_;
    std::shared_ptr<BaseSignal> showSpinner_;
    std::shared_ptr<BaseSignal> hideSpinner_;
    std::shared_ptr<BaseSignal> serviceRetry_;
    std::shared_ptr<ProgressTrackerModel> tracker_;
    std::shared_ptr<WallClockTimers> timers_;
    Ref<Object> interactivity_;
    std::string version_;

    bool requestedVisible_ = false;
    std::unique_ptr<LoadingDots> dots_;
    LoadingSpinner spinner_;
};

}  // namespace lumi
