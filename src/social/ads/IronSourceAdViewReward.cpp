// The panel's show (tap, close, failures) and the confirmation of its reward with the server.

#include <span>

#include "core/enum/MessageBoxType.h"
#include "core/model/DelayedEventsModel.h"
#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/ISoundManager.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "platform/json/JsonReader.h"
#include "platform/native/ads/AdEvents.h"
#include "platform/value/Object.h"
#include "server/dataModel/AdViewPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "server/service/ISlotsService.h"
#include "social/ads/IronSourceAdView.h"

namespace lumi {
namespace {

// Runs a rewarded video from tap to booked chips. A tap registers the close and failure callbacks,
// mutes the game and starts the keep-alive, and endShow undoes all of that whichever way the show
// ends. The reward takes a separate path: its event starts a loop in which askForPlayerData
// requests the player data and confirm searches it, until a matching reward turns up or the
// re-polls run out. The two paths share no flag, showing_ guarding the first and rewarding_ the
// second, so the reward event may come before or after the close.
constexpr const char* kShowFailedMessage = "AD SERVICE FAILED TO SHOW AD. PLEASE TRY AGAIN LATER";

// The event's "placement_name"; none when the data is no JSON object.
std::optional<std::string> placementOf(const std::string& data) {
    // The object is borrowed from parsed, so the name is copied out before parsed goes away. An
    // object without the name, such as {}, gives an empty string, while [] gives none.
    const auto parsed = json::parse(data);
    const Object* object = parsed.ok() ? parsed.value.borrowObject() : nullptr;
    if (!object) return std::nullopt;
    return std::string(object->get("placement_name").asString().value_or(""));
}

Value function(std::function<void()> body) {
    return Value(std::make_shared<FunctionValue>([body = std::move(body)](std::span<const Value>) {
        body();
        return Value();
    }));
}

}  // namespace

void IronSourceAdView::onTap() {
    // A second tap during a show would save the muted volume 0 as the one to restore.
    if (showing_) return;
    if (ads_) {
        ads_->registerCallback(std::string(AdEvents::SHOW_FAILED), showFailed_);
        ads_->registerCallback(std::string(AdEvents::CLOSED), closed_);
    }
    // Set before showAd, because onNotAvailable undoes the mute and the keep-alive only while this
    // flag is set, even if it is called from within showAd.
    showing_ = true;
    if (slots_) slots_->startAutoKeepAlive();
    if (sounds_) {
        savedMasterVolume_ = sounds_->masterVolume();
        sounds_->setMasterVolume(0);
    }
    auto weak = weakSelf();
    const auto notAvailable = [weak] {
        if (auto self = weak.lock()) self->onNotAvailable();
    };
    if (!ads_) {
        notAvailable();
        return;
    }
    ads_->showAd(placement_, notAvailable);
}

void IronSourceAdView::endShow() {
    if (ads_) {
        // Removal takes the same stored callback objects that onTap registered.
        ads_->removeCallback(std::string(AdEvents::SHOW_FAILED), showFailed_);
        ads_->removeCallback(std::string(AdEvents::CLOSED), closed_);
    }
    showing_ = false;
    if (sounds_) sounds_->setMasterVolume(savedMasterVolume_);
    if (slots_) slots_->stopAutoKeepAlive();
}

void IronSourceAdView::onClosed(const std::string&) {
    if (showing_) endShow();
}

void IronSourceAdView::onShowFailed(const std::string& data) {
    // The show ends whatever placement the event names; only the message depends on a match.
    if (showing_) endShow();
    if (placementOf(data).value_or("") == placement_) showBox(std::string(MessageBoxType::SCROLL_TEXT), "ERROR!", kShowFailedMessage);
}

void IronSourceAdView::onNotAvailable() {
    if (showing_) endShow();
    showBox(std::string(MessageBoxType::SCROLL_TEXT), "ERROR!", NOT_AVAILABLE_MESSAGE);
}

void IronSourceAdView::onRewarded(const std::string& data) {
    // While one reward is being confirmed, further reward events are dropped, not queued.
    if (rewarding_ || data.empty()) return;
    const auto placement = placementOf(data);
    if (!placement) {
        warn("the rewarded event's data is no JSON object: " + data);
        return;
    }
    if (*placement != placement_) return;
    rewarding_ = true;
    dispatch(showSpinner_);
    if (players_) players_->setDisablePlayerUpdate(false);
    askForPlayerData();
}

void IronSourceAdView::askForPlayerData() {
    if (!players_) return;
    players_->updatePlayerData(false, [weak = weakSelf()](const std::vector<Value>&) {
        if (auto self = weak.lock()) self->confirm();
    });
}

void IronSourceAdView::confirm() {
    // An answer that arrives after the wait has ended must not search or count again.
    if (!rewarding_) return;
    // Runs before the search, so that the search sees any change these events make to the pending
    // rewards.
    if (delayedEvents_) delayedEvents_->processDelayedEvents(DelayedEventsModel::ALL_FLAGS);
    std::shared_ptr<AdViewPendingReward> found;
    if (player_ && player_->pendingRewards) {
        for (const auto& reward : *player_->pendingRewards) {
            auto ad = std::dynamic_pointer_cast<AdViewPendingReward>(reward);
            // The first match in list order wins; another reward of this placement stays in the
            // list for a later event.
            if (ad && ad->placement == placement_) {
                found = std::move(ad);
                break;
            }
        }
    }
    if (found) {
        // Player updates stay disabled from here until callbackAction3 of the reward box enables
        // them again.
        if (players_) players_->setDisablePlayerUpdate(true);
        reward_ = found;
        chips_ = found->chips();
        rewarding_ = false;
        dispatch(hideSpinner_);
        showReward();
        return;
    }
    // The count belongs to the panel: a later reward has only the re-polls left over.
    if (retryCount_ < MAX_RETRIES) {
        // With MAX_RETRIES at 5, a first reward gets one request plus five re-polls. If it used
        // two of them, the next has three left.
        ++retryCount_;
        if (const auto& scheduler = viewProcessManager()) {
            scheduler->delayCall(
                [weak = weakSelf()] {
                    if (auto self = weak.lock()) self->askForPlayerData();
                },
                POLL_SECONDS);
        }
        return;
    }
    rewarding_ = false;
    dispatch(hideSpinner_);
    showBox(std::string(MessageBoxType::SCROLL_TEXT), "NOTICE!", STILL_PROCESSING_MESSAGE);
}

void IronSourceAdView::showReward() {
    auto box = std::make_shared<MessageBoxData>();
    box->messageBoxType = std::string(MessageBoxType::REWARD_TICKET);
    box->title = "SUPER!";
    box->message = "YOU RECEIVED";
    box->chipsAmount = chips_;
    box->button1Text = "OK";
    // The box may outlive the panel (its host closing meanwhile): the claim and the booking
    // hold the services, not the panel.
    const auto reward = reward_;
    const double chips = chips_;
    auto viral = viral_;
    auto player = player_;
    auto players = players_;
    std::weak_ptr<IronSourceAdView> weak = weakSelf();
    box->callbackAction1 = function([weak, viral, player, reward] {
        if (viral) viral->acceptPendingReward(reward);
        if (player) player->removePendingReward(reward);
        // A newer reward may have replaced this one in the panel meanwhile, and it must not be
        // cleared.
        if (auto self = weak.lock(); self && self->reward_ == reward) self->reward_.reset();
    });
    box->callbackAction3 = function([player, players, chips] {
        if (players) players->setDisablePlayerUpdate(false);
        // Adds to the balance at the time of the call, not when the box opened: 1000 chips and a
        // reward of 250 give 1250.
        if (player) player->setChips(player->chips() + chips);
    });
    if (messageBox_) messageBox_->dispatch(ValueList{Value(box)});
}

void IronSourceAdView::showBox(const std::string& type, const std::string& title, const std::string& message) {
    auto box = std::make_shared<MessageBoxData>();
    box->messageBoxType = type;
    box->title = title;
    box->message = message;
    box->button1Text = "OK";
    if (messageBox_) messageBox_->dispatch(ValueList{Value(box)});
}

}  // namespace lumi
