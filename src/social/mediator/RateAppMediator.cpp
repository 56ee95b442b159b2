/*
 * Ties the queue's signal, the two buttons and the view's animations together through the shared
 * state in done_, award_ and rated_. onRateApp fills these and shows the view; rate() or close()
 * then starts the hide, and onHidden or onChipsLanded ends the entry through finishEntry. Deferred
 * steps hold only a weak pointer, so a button, animation or message box that outlives the mediator
 * finds nothing to act on.
 */
#include "social/mediator/RateAppMediator.h"

#include <span>
#include <utility>

#include "core/enum/MessageBoxType.h"
#include "core/model/MessageBoxData.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IAppRatingService.h"
#include "core/service/IViralService.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/PopupSignal.h"
#include "platform/device/SystemBrowser.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "server/dataModel/RateAppPendingAward.h"
#include "server/model/PlayerModel.h"
#include "server/service/IPlayerService.h"
#include "social/view/RateAppView.h"

namespace lumi {

void RateAppMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    in.fill(rateAppSignal_, "RateAppSignal");
    in.fill(messageBox_);
    in.fill(rating_);
    in.fill(players_);
    in.fill(viral_);
    in.fill(browser_);
    Value url;
    // Without a usable value ratingUrl_ stays empty, and rate() then opens no page.
    if (in.fill(url, "appRatingURL") && !url.isNullish()) ratingUrl_ = Coercion::toText(url);
}

std::shared_ptr<BaseLayoutView> RateAppMediator::getView() { return injectedView<RateAppView>(); }

// Wraps a step for callbacks that run later. The lock holds a strong reference until the step
// returns, so the mediator cannot be destroyed halfway through it. The cast needs no check because
// the weak pointer was taken from this very object.
std::function<void()> RateAppMediator::whileAlive(std::function<void(RateAppMediator&)> step) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    return [weak, step = std::move(step)] {
        if (auto self = std::static_pointer_cast<RateAppMediator>(weak.lock())) step(*self);
    };
}

void RateAppMediator::layoutComplete() {
    auto view = screen();
    if (!view) return;
    if (rateAppSignal_) {
        std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
        addNamedSignal(*rateAppSignal_, ListenerManager::signalListener([weak](const ValueList& values) {
                           if (auto self = std::static_pointer_cast<RateAppMediator>(weak.lock())) self->onRateApp(values);
                           else if (!values.empty()) {
                               // With the mediator gone nobody else would report the end, so the
                               // listener calls the queue's function itself.
                               if (auto done = values.back().asHost<FunctionValue>()) done->call({});
                           }
                       }),
                       "RateAppSignal");
    }
    auto rating = whileAlive([](RateAppMediator& m) { m.rate(); });
    auto closing = whileAlive([](RateAppMediator& m) { m.close(); });
    if (auto button = getControl("RateButton"))
        addControlEventListener(button.get(), "triggered", ListenerManager::eventListener([rating](Event&) { rating(); }));
    if (auto button = getControl("CloseButton"))
        addControlEventListener(button.get(), "triggered", ListenerManager::eventListener([closing](Event&) { closing(); }));
    // onRateApp takes a visible view for a show in progress, so a view left visible here would
    // make it turn signals down.
    view->setVisible(false);
}

// Keeps overwriting the match while it walks the list, which makes the latest award win. Null
// stands alike for no player, no list and no award.
std::shared_ptr<RateAppPendingAward> RateAppMediator::lastRatingAward() const {
    const auto& player = playerModel();
    if (!player || !player->pendingRewards) return nullptr;
    std::shared_ptr<RateAppPendingAward> last;
    for (const auto& reward : *player->pendingRewards)
        if (auto award = std::dynamic_pointer_cast<RateAppPendingAward>(reward)) last = award;
    return last;
}

void RateAppMediator::onRateApp(const ValueList& values) {
    std::shared_ptr<FunctionValue> done = values.empty() ? nullptr : values.back().asHost<FunctionValue>();
    auto callDone = [done] {
        if (done) done->call({});
    };
    auto view = screen();
    auto award = lastRatingAward();
    // A signal that arrives during a show ends only its own entry: this return comes before done_
    // and award_ are replaced, so the running show keeps them.
    if (!view || !award || view->visible()) {
        callDone();
        return;
    }
    // One show, one end of the entry, whichever way it ends.
    auto once = std::make_shared<bool>(false);
    done_ = [callDone, once] {
        if (*once) return;
        *once = true;
        callDone();
    };
    award_ = std::move(award);
    // Reset for each show, since a rating in an earlier one would keep onHidden from ending this
    // entry.
    rated_ = false;
    view->setVisible(true);
    playTracked(ON_SHOW);
}

// False is returned before the completion is attached, so a caller gets either the later callback
// or false. hide() relies on this to run onHidden itself when nothing plays.
bool RateAppMediator::playTracked(std::string_view name, std::function<void()> completed) {
    auto view = screen();
    auto scheduler = localProcessManager();
    if (!view || !scheduler) return false;
    auto played = view->playAnimation(name);
    if (!played) return false;
    if (completed) played->setCallback(TweenEvent::Complete, [completed](Animation&, const ValueList&) { completed(); });
    scheduler->addTween(std::string(name), played);
    return true;
}

void RateAppMediator::rate() {
    // A copy of the pointer, because onChipsLanded resets award_ and a reference to that field
    // would turn null before the award is claimed.
    auto award = award_;
    const double chips = award ? award->chips() : 0;
    if (messageBox_) {
        auto box = std::make_shared<MessageBoxData>();
        box->messageBoxType = std::string(MessageBoxType::RATE_APP);
        box->title = THANK_YOU_TITLE;
        box->message = THANK_YOU_MESSAGE;
        box->chipsAmount = chips;
        box->button1Text = COLLECT;
        // Called by the box once its chips have flown to the HUD.
        box->callbackAction3 = FunctionValue::ofAction(whileAlive([award](RateAppMediator& m) { m.onChipsLanded(award); }));
        messageBox_->dispatch(ValueList{Value(std::shared_ptr<HostObject>(box))});
    }
    playTracked(ON_CLICK);
    // The rating service sends the same request again; the server takes both.
    if (players_) players_->setAppRatingPromptElligibility(false);
    if (rating_) rating_->turnOff();
    if (browser_ && !ratingUrl_.empty()) browser_->open(ratingUrl_);
    // Set before hide(): when no hide animation can play, onHidden runs inside that call and would
    // end the entry before the chips have landed.
    rated_ = true;
    hide();
    // Without a box nothing would ever land the chips: the entry ends now.
    if (!messageBox_) onChipsLanded(award);
}

void RateAppMediator::onChipsLanded(const std::shared_ptr<RateAppPendingAward>& award) {
    // Claimed once: a forgotten award is not claimed again.
    if (award && award_ == award) {
        // Cleared before the outside calls, so a nested call of this method already fails the test
        // above.
        award_.reset();
        if (viral_) viral_->acceptPendingReward(award);
        if (const auto& player = playerModel()) player->removePendingReward(award);
    }
    if (players_) players_->setDisablePlayerUpdate(false);
    finishEntry();
}

// The entry stays open here; rated_ is still false, so onHidden ends it after the animation.
void RateAppMediator::close() {
    if (rating_) rating_->remindLater();
    hide();
}

void RateAppMediator::hide() {
    // A show animation still running would otherwise go on changing the view during the hide.
    if (auto scheduler = localProcessManager()) scheduler->killTween(ON_SHOW);
    if (!playTracked(ON_HIDE, whileAlive([](RateAppMediator& m) { m.onHidden(); }))) onHidden();
}

void RateAppMediator::onHidden() {
    if (auto view = screen()) view->setVisible(false);
    if (!rated_) finishEntry();
}

void RateAppMediator::finishEntry() {
    // Emptied before the call, because the function may lead to a new show that stores its own
    // done_, and clearing the field afterwards would lose it.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done();
}

}  // namespace lumi
