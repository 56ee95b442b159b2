// The rewarded video of a promotion: the show with the game muted, the ad network's events,
// and the wait for the reward to reach the player's data. The pop-up also keeps its slot seat
// alive and closes when the video is over; the card stays and shows the reward in a box.

#include "core/enum/MessageBoxType.h"
#include "core/model/DelayedEventsModel.h"
#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/service/ISoundManager.h"
#include "core/service/IViralService.h"
#include "platform/json/JsonReader.h"
#include "platform/native/ads/AdEvents.h"
#include "server/dataModel/AdViewPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "server/service/ISlotsService.h"
#include "social/ads/IronSourceAdView.h"
#include "store/action/PromotionActionFlows.h"

namespace lumi {

using Flows = PromotionActions::Flows;

namespace {

constexpr const char* kNotAvailable = IronSourceAdView::NOT_AVAILABLE_MESSAGE;
constexpr const char* kNotServed = "AD VIDEO COULD NOT BE SERVED. PLEASE TRY AGAIN LATER";
constexpr const char* kStillProcessing = IronSourceAdView::STILL_PROCESSING_MESSAGE;

}  // namespace

// Starts a video and resets what the last one left behind. A card ignores a second press while its
// video runs. For the pop-up the spinner goes up and the slot seat is kept alive until the video
// ends. From here the ad events lead on through videoRewarded, videoClosed and videoFailed.
void Flows::showAd(const Object& data) {
    const bool popup = isPopup();
    if (!popup && videoRunning) return;
    const Value& named = data.get("placement");
    placement = named.isString() ? std::string(*named.asString()) : std::string();
    rewardReceived = false;
    videoClosedSeen = false;
    videoRunning = true;
    // Listening starts before the ad is asked for, so an event raised during the call to showAd is
    // not lost.
    listenToAds();
    if (popup) {
        raiseSpinner();
        if (c.slots && !keepAlive) {
            c.slots->startAutoKeepAlive();
            keepAlive = true;
        }
    }
    muteForVideo();
    // The sound is already muted and the listeners are in place here; videoNotAvailable undoes
    // both, as it does when the ad service itself calls it.
    if (!c.ads || placement.empty()) {
        videoNotAvailable();
        return;
    }
    c.ads->showAd(placement, step(&Flows::videoNotAvailable));
}

// Wraps a handler for the ad service. The callback holds only a weak pointer, so being registered
// does not keep this object alive, and an event that comes after disposal is dropped.
IAdService::Callback Flows::adListener(void (Flows::*handler)(const std::string&)) {
    return IAdService::callback([weak = weak_from_this(), handler](const std::string& data) {
        auto self = weak.lock();
        if (self && !self->disposed) ((*self).*handler)(data);
    });
}

void Flows::listenToAds() {
    if (!c.ads) return;
    // The old handles must be given back before they are overwritten: removal needs the very
    // callback that was registered.
    stopListening(true, true);
    rewardedListener = adListener(&Flows::videoRewarded);
    closedListener = adListener(&Flows::videoClosed);
    failedListener = adListener(&Flows::videoFailed);
    c.ads->registerCallback(std::string(AdEvents::REWARDED), rewardedListener);
    c.ads->registerCallback(std::string(AdEvents::CLOSED), closedListener);
    c.ads->registerCallback(std::string(AdEvents::SHOW_FAILED), failedListener);
}

// The reward and the close come in either order, so each half is dropped on its own while the
// other goes on listening.
void Flows::stopListening(bool rewarded, bool closedAndFailed) {
    if (rewarded && rewardedListener) {
        if (c.ads) c.ads->removeCallback(std::string(AdEvents::REWARDED), rewardedListener);
        rewardedListener.reset();
    }
    if (closedAndFailed) {
        if (c.ads && closedListener) c.ads->removeCallback(std::string(AdEvents::CLOSED), closedListener);
        if (c.ads && failedListener) c.ads->removeCallback(std::string(AdEvents::SHOW_FAILED), failedListener);
        closedListener.reset();
        failedListener.reset();
    }
}

// Reads the placement out of an event's JSON: {"placement_name":"bonus"} gives "bonus". Text that
// does not parse, is no object or has no string under that key gives none, and each handler
// decides what that means.
std::optional<std::string> Flows::placementOf(const std::string& data) const {
    const auto parsed = json::parse(data);
    const Object* object = parsed.ok() ? parsed.value.borrowObject() : nullptr;
    if (!object) return std::nullopt;
    const Value& name = object->get("placement_name");
    if (!name.isString()) return std::nullopt;
    return std::string(*name.asString());
}

// The network's events reach every listener: those of another placement are not ours.
bool Flows::otherPlacement(const std::string& data) const {
    const auto named = placementOf(data);
    // An event that names no placement counts as ours here, while videoRewarded demands a name
    // that matches.
    return named && *named != placement;
}

void Flows::muteForVideo() {
    // A second mute must not save again: with a volume of 0.8 it would store the 0 set by the
    // first one, and the game would stay silent after the restore.
    if (!c.sounds || volumeSaved) return;
    savedVolume = c.sounds->masterVolume();
    volumeSaved = true;
    c.sounds->setMasterVolume(0);
}

// Several endings call this, some one after another; the flag lets only the first after a mute set
// the volume.
void Flows::restoreVolume() {
    if (!volumeSaved) return;
    volumeSaved = false;
    if (c.sounds) c.sounds->setMasterVolume(savedVolume);
}

void Flows::stopKeepAlive() {
    // Pairs each start made in showAd with exactly one stop.
    if (!keepAlive) return;
    keepAlive = false;
    if (c.slots) c.slots->stopAutoKeepAlive();
}

// No video to show: the holder is usable again at once.
void Flows::videoNotAvailable() {
    stopListening(true, true);
    restoreVolume();
    stopKeepAlive();
    videoRunning = false;
    showBox("ERROR!", kNotAvailable);
    if (isPopup()) {
        lowerSpinner();
        clearActing();
    }
}

void Flows::videoRewarded(const std::string& data) {
    const auto named = placementOf(data);
    if (!named || *named != placement) return;
    auto h = lockHolder();
    if (!h || !h->showing()) return;
    // Only the reward's listener goes: the close is still needed to bring the sound back.
    stopListening(true, false);
    // A card asks for the player's data at once, without waiting for the close. The pop-up goes on
    // only when both reward and close have been seen, and whichever comes second makes the
    // request.
    if (!isPopup()) {
        videoRunning = false;
        raiseSpinner();
        releaseUpdates();
        requestPlayerData();
        return;
    }
    rewardReceived = true;
    if (!videoClosedSeen) return;
    // The close came first and set the delayed closing; it is taken back so that the pop-up stays
    // up until the reward is confirmed.
    if (auto scheduler = h->scheduler()) scheduler->removeByName(CLOSE_FROM_AD);
    releaseUpdates();
    requestPlayerData();
}

void Flows::videoClosed(const std::string& data) {
    if (otherPlacement(data)) return;
    videoClosedStep();
}

// The common end of a video, whether it was closed or failed to show.
void Flows::videoClosedStep() {
    auto h = lockHolder();
    if (!h || !h->showing()) return;
    if (!isPopup()) {
        // Whichever came first, the reward or this close, the game's sound comes back now.
        stopListening(false, true);
        restoreVolume();
        videoRunning = false;
        return;
    }
    stopListening(false, true);
    videoClosedSeen = true;
    videoRunning = false;
    restoreVolume();
    stopKeepAlive();
    if (rewardReceived) {
        releaseUpdates();
        requestPlayerData();
        return;
    }
    // The reward may still follow the close, so the pop-up waits a while under its spinner before
    // it gives up.
    delay(step(&Flows::closeFromAd), CLOSE_FROM_AD_SECONDS, CLOSE_FROM_AD);
}

void Flows::closeFromAd() {
    // A reward that arrived during the wait leaves the closing to videoConfirm.
    if (rewardReceived) return;
    lowerSpinner();
    closeHolder();
}

// A failure without a placement also ends the video, but without a box, since it cannot be told
// whose it was.
void Flows::videoFailed(const std::string& data) {
    const auto named = placementOf(data);
    if (named && *named != placement) return;
    auto h = lockHolder();
    if (!h || !h->showing()) return;
    videoClosedStep();
    if (named) showBox("ERROR!", kNotServed);
}

void Flows::requestPlayerData() {
    if (!c.players) {
        videoConfirm();
        return;
    }
    c.players->updatePlayerData(false, serviceStep(&Flows::videoConfirm));
}

// Looks for the video's reward among the player's pending ones after each data request. Found, the
// pop-up claims it and closes, while a card shows a box. Not found, the request is repeated after
// a delay until the retries run out.
void Flows::videoConfirm() {
    if (c.delayedEvents) c.delayedEvents->processDelayedEvents();
    std::shared_ptr<AdViewPendingReward> found;
    if (c.player && c.player->pendingRewards) {
        for (const auto& pending : *c.player->pendingRewards) {
            auto ad = std::dynamic_pointer_cast<AdViewPendingReward>(pending);
            if (ad && ad->placement == placement) {
                found = std::move(ad);
                break;
            }
        }
    }
    const bool popup = isPopup();
    if (found) {
        if (popup) {
            lowerSpinner();
            holdUpdates();
            flyChips(found->chips());
            claim(found);
            closeHolder();
            return;
        }
        holdUpdates();
        auto box = std::make_shared<MessageBoxData>();
        box->messageBoxType = std::string(MessageBoxType::REWARD_TICKET);
        box->title = "SUPER!";
        box->message = "YOU RECEIVED";
        box->chipsAmount = found->chips();
        box->button1Text = "OK";
        // The box may outlive the card: its steps hold the services.
        heldUpdates = false;
        // This action accepts the reward and takes it off the pending list; the chips are added by
        // the other action. Each turns player updates on again by itself, so it does not matter
        // which of them runs first.
        box->callbackAction1 = FunctionValue::ofAction([viral = c.viral, player = c.player, players = c.players, found] {
            if (viral) viral->acceptPendingReward(found);
            if (player) player->removePendingReward(found);
            if (players) players->setDisablePlayerUpdate(false);
        });
        // The reward's amount is fixed now, but the balance is read when the action runs: 5000
        // chips at that moment and a reward of 200 give 5200.
        box->callbackAction3 =
            FunctionValue::ofAction([player = c.player, players = c.players, chips = found->chips()] {
                if (players) players->setDisablePlayerUpdate(false);
                if (player) player->setChips(player->chips() + chips);
            });
        dispatchBox(box);
        lowerSpinner();
        return;
    }
    // The count is the holder's: a card's later video has only what is left of it.
    if (retries < MAX_ERROR_RETRIES) {
        // With a limit of 3, a reward that never shows up is looked for four times: once at first
        // and once after each retry.
        ++retries;
        delay(step(&Flows::requestPlayerData), RETRY_SECONDS);
        return;
    }
    showBox("NOTICE!", kStillProcessing);
    lowerSpinner();
    if (popup) closeHolder();
}

// The holder goes: nothing of a video may stay muted, kept alive or listened to.
void Flows::endVideoFlows() {
    // Each of these does nothing when its work is already done, so this may follow any other
    // ending of the video.
    stopListening(true, true);
    restoreVolume();
    stopKeepAlive();
    videoRunning = false;
}

}  // namespace lumi
