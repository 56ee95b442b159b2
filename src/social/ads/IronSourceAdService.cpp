/*
 * Drives the rewarded-video SDK for one player at a time and answers whether a placement can play
 * and what it pays. A successful init() comes first: until then isAdAvailable() is false, so
 * showAd() takes its error path and getAdReward() gives 0. Callbacks need only the SDK, so they
 * can be registered earlier. Their connections are kept in a map, through which removeCallback()
 * and the destructor cut them.
 */
#include "social/ads/IronSourceAdService.h"

#include <cmath>
#include <cstdlib>

#include "core/controller/IStatsController.h"
#include "core/signals/BaseSignal.h"
#include "platform/json/JsonReader.h"
#include "platform/native/ads/IRewardedVideoAds.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

// A decimal number as text or as a number; anything else is none.
std::optional<double> decimalOf(const Value& v) {
    if (auto n = v.asNumber()) return std::isfinite(*n) ? n : std::nullopt;
    if (auto s = v.asString()) {
        const std::string text(*s);
        char* end = nullptr;
        const double n = std::strtod(text.c_str(), &end);
        // strtod reads a leading number and ignores the rest: "50 chips" gives 50, while "chips"
        // leaves end at the start and gives none.
        if (end != text.c_str() && std::isfinite(n)) return n;
    }
    return std::nullopt;
}

}  // namespace

IronSourceAdService::IronSourceAdService(IronSourceAdCollaborators collaborators) : c_(std::move(collaborators)) {}

IronSourceAdService::~IronSourceAdService() {
    resume_.disconnect();
    pause_.disconnect();
    for (auto& [key, connection] : listeners_) connection.disconnect();
}

AdSegment IronSourceAdService::segmentOf(const AdPlayer& player) {
    AdSegment segment;
    segment.iapt = player.totalPurchaseAmountInUSD;
    segment.isPaying = player.totalPurchaseAmountInUSD > 0 ? 1 : 0;
    segment.level = player.level;
    // An age of -1 or less means unknown and leaves the field unset; 0 is passed on.
    if (player.age > -1) segment.age = player.age;
    if (player.gender != AdPlayer::GENDER_NOT_DEFINED) segment.gender = player.gender;
    segment.userCreationDate = player.creationDateMs;
    segment.custom = player.custom;
    return segment;
}

void IronSourceAdService::describe(const AdPlayer& player) {
    c_.sdk->setDynamicUserId(player.playerId);
    c_.sdk->setSegment(segmentOf(player));
    userId_ = player.playerId;
}

void IronSourceAdService::init(const AdPlayer& player) {
    if (!c_.sdk) return;
    if (initialized_) {
        // The SDK runs once per run, but another player must not be credited with the first
        // player's videos.
        if (player.playerId != userId_) describe(player);
        return;
    }
    // An injected key wins over the reader. Without a key initialized_ stays false, so a later
    // init() can still start the SDK.
    if (!c_.appKey && c_.readAppKey) c_.appKey = c_.readAppKey();
    if (!c_.appKey || c_.appKey->empty()) return;
    describe(player);
    c_.sdk->init(*c_.appKey, {std::string(IRewardedVideoAds::REWARDED_VIDEO_UNIT)});
    // The signal handlers hold the SDK weakly, so they do not keep it alive.
    std::weak_ptr<IRewardedVideoAds> sdk = c_.sdk;
    if (c_.foregrounded) {
        resume_ = c_.foregrounded->add([sdk](const ValueList&) {
            if (auto s = sdk.lock()) s->onResume();
        });
    }
    if (c_.backgrounded) {
        pause_ = c_.backgrounded->add([sdk](const ValueList&) {
            if (auto s = sdk.lock()) s->onPause();
        });
    }
    initialized_ = true;
}

bool IronSourceAdService::isAdAvailable(const std::string& placement) const {
    // initialized_ is tested first because it becomes true only with an SDK present, which guards
    // the calls after it.
    return initialized_ && c_.sdk->isRewardedVideoAvailable() && !c_.sdk->isPlacementCapped(placement);
}

void IronSourceAdService::registerCallback(const std::string& eventName, Callback callback) {
    if (!c_.sdk || !callback) return;
    // A listener is identified by its event and the address of its callback object, so removal
    // needs the same pointer, not an equal function.
    const auto key = std::make_pair(eventName, static_cast<const void*>(callback.get()));
    // Registering the same pair again replaces the old connection; otherwise one event would reach
    // the callback twice.
    if (auto it = listeners_.find(key); it != listeners_.end()) it->second.disconnect();
    listeners_[key] = c_.sdk->on(eventName, [callback](const std::string& data) { (*callback)(data); });
}

void IronSourceAdService::removeCallback(const std::string& eventName, const Callback& callback) {
    const auto it = listeners_.find(std::make_pair(eventName, static_cast<const void*>(callback.get())));
    if (it == listeners_.end()) return;
    it->second.disconnect();
    listeners_.erase(it);
}

void IronSourceAdService::showAd(const std::string& placement, ErrorCallback errorCallback) {
    if (!isAdAvailable(placement)) {
        if (errorCallback) errorCallback();
        return;
    }
    // Counted once the availability check passes and before playback is requested, so it measures
    // attempts, not finished videos.
    if (c_.stats) c_.stats->event(IStatsController::AD_SHOWN.withLabel(placement), 1, 0, false, 1);
    c_.sdk->showRewardedVideo(placement);
}

double IronSourceAdService::rewardAmountOf(const std::string& info) {
    if (info.empty()) return 0;
    const auto parsed = json::parse(info);
    const Object* object = parsed.ok() ? parsed.value.borrowObject() : nullptr;
    if (!object) return 0;
    for (const char* key : {"placement_reward_amount", "reward_amount"}) {
        // The first key present decides, even when its value is no number:
        // "placement_reward_amount" of "250" gives 250, and of "x" gives 0 without trying
        // "reward_amount".
        if (object->has(key)) return decimalOf(object->get(key)).value_or(0);
    }
    return 0;
}

double IronSourceAdService::getAdReward(const std::string& placement) const {
    if (!isAdAvailable(placement)) return 0;
    std::string info = c_.sdk->placementInfo(placement);
    // Only an empty text falls back to the default placement; a text without an amount gives 0.
    if (info.empty()) info = c_.sdk->placementInfo(DEFAULT_PLACEMENT);
    return rewardAmountOf(info);
}

}  // namespace lumi
