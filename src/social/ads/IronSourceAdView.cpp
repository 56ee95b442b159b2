// The panel's construction, injection, layout, availability poll and removal.

#include "social/ads/IronSourceAdView.h"

#include "controls/layout/extensions/DefaultNumberFormatter.h"
#include "core/model/ConsoleModel.h"
#include "core/model/DelayedEventsModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/TimedCall.h"
#include "core/service/ISoundManager.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/native/ads/AdEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "server/service/ISlotsService.h"

namespace lumi {

IronSourceAdView::IronSourceAdView(std::string placement) : placement_(std::move(placement)) {
    setName(NAME);
    // The placement selects the layout: "Store" uses "Store_layout".
    setLayoutName(placement_ + "_layout");
    _showActivity = false;
}

IronSourceAdView::~IronSourceAdView() = default;

void IronSourceAdView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(ads_);
    in.fill(sounds_);
    in.fill(slots_);
    in.fill(players_);
    in.fill(player_);
    in.fill(delayedEvents_);
    in.fill(viral_);
    in.fill(messageBox_);
    // Both spinner signals have the same type, so the injector needs their names to tell them
    // apart.
    in.fill(showSpinner_, "ShowSpinnerSignal");
    in.fill(hideSpinner_, "HideSpinnerSignal");
    in.fill(console_);
}

// Needs the panel to be owned by a shared_ptr already, so it cannot be used from the constructor.
std::weak_ptr<IronSourceAdView> IronSourceAdView::weakSelf() {
    return std::static_pointer_cast<IronSourceAdView>(shared_from_this());
}

// An SDK listener that reaches this panel while it lives: the service may outlive it.
IAdService::Callback IronSourceAdView::listener(void (IronSourceAdView::*handler)(const std::string&)) {
    return IAdService::callback([weak = weakSelf(), handler](const std::string& data) {
        if (auto self = weak.lock()) ((*self).*handler)(data);
    });
}

// Fills in the amount, wires the buttons, creates the SDK listeners and starts the availability
// poll. The listeners must exist before a tap, because onTap() registers two of them.
void IronSourceAdView::layoutComplete() {
    BaseLayoutView::layoutComplete();
    writeAmount();
    const int buttons = getControlGroupLength("ShowButton");
    for (int i = 0; i < buttons; ++i) {
        auto button = getControlFromGroup("ShowButton", i, true);
        if (!button) continue;
        listenerManager().addEventListener<Event>(*button, ui::Button::TRIGGERED, [weak = weakSelf()](Event&) {
            if (auto self = weak.lock()) self->onTap();
        });
    }
    // The callbacks are kept as members because the ad service finds a registration by the
    // callback's address: adding and removing must use the same objects.
    rewarded_ = listener(&IronSourceAdView::onRewarded);
    closed_ = listener(&IronSourceAdView::onClosed);
    showFailed_ = listener(&IronSourceAdView::onShowFailed);
    // Only the reward listener is registered for the panel's whole time on stage. The other two
    // are added by onTap() and removed by endShow().
    if (ads_) ads_->registerCallback(std::string(AdEvents::REWARDED), rewarded_);
    applyAvailability();
    // The poll lives on the panel's own scheduler and ends with it.
    if (const auto& scheduler = viewProcessManager()) {
        poll_ = scheduler->timedCall(
            [weak = weakSelf()] {
                if (auto self = weak.lock()) self->applyAvailability();
            },
            POLL_SECONDS);
    }
}

void IronSourceAdView::writeAmount() {
    auto label = getLabel("ChipAmount", true);
    if (!label || !ads_) return;
    const double amount = ads_->getAdReward(placement_);
    // Written as a negation so that NaN is refused along with 0 and negative amounts. amountSet_
    // then stays false, and a later availability check tries again.
    if (!(amount > 0)) return;
    DefaultNumberFormatter formatter;
    formatter.setAbbreviation(std::string());
    label->setText(formatter.format(amount));
    amountSet_ = true;
}

void IronSourceAdView::applyAvailability() {
    // showing_ keeps the panel visible during its own video, when no further one may be available.
    const bool visible = showing_ || (ads_ && ads_->isAdAvailable(placement_));
    setVisible(visible);
    // The ad service gives 0 for an unavailable placement, so an amount missed at layout time is
    // picked up here, on the first check that finds a video. Once written, it is not read again.
    if (visible && !amountSet_) writeAmount();
}

void IronSourceAdView::removeFromStage() {
    // No close event reaches a removed panel: the game must not stay muted with its seat held.
    if (showing_) endShow();
    if (ads_) {
        // After endShow() the last two are already gone, and before any tap they were not
        // registered; the ad service ignores a pair it does not know.
        ads_->removeCallback(std::string(AdEvents::REWARDED), rewarded_);
        ads_->removeCallback(std::string(AdEvents::SHOW_FAILED), showFailed_);
        ads_->removeCallback(std::string(AdEvents::CLOSED), closed_);
    }
    // Dropped before the base class takes the panel down, so the panel no longer holds its
    // availability poll.
    poll_.reset();
    BaseLayoutView::removeFromStage();
}

void IronSourceAdView::dispatch(const std::shared_ptr<BaseSignal>& signal) const {
    if (signal) signal->dispatch();
}

void IronSourceAdView::warn(const std::string& message) const {
    if (console_) console_->logWarning(std::string(NAME) + " " + placement_ + ": " + message);
}

}  // namespace lumi
