#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/native/ads/AdEvents.h"
#include "platform/native/ads/AdSegment.h"

namespace lumi {

// Rewarded-video ad mediation. Events arrive later, on the native pump; nothing is raised
// inside a call. The user id and the segment may be set again after init, so that a later
// player is not booked as the first.
class IRewardedVideoAds {
public:
    using Listener = std::function<void(const std::string& data)>;

    static constexpr std::string_view REWARDED_VIDEO_UNIT = "rewardedvideo";

    virtual ~IRewardedVideoAds() = default;

    virtual void setDynamicUserId(const std::string& userId) = 0;
    virtual void setSegment(const AdSegment& segment) = 0;
    // The app key and the ad units ("rewardedvideo"); another unit is reported.
    virtual void init(const std::string& appKey, const std::vector<std::string>& units) = 0;
    virtual void onResume() = 0;
    virtual void onPause() = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual bool isPlacementCapped(const std::string& placement) const = 0;
    // JSON text with "placement_reward_amount" or "reward_amount", or empty.
    virtual std::string placementInfo(const std::string& placement) const = 0;
    virtual void showRewardedVideo(const std::string& placement) = 0;
    // A listener for one of AdEvents; another name is reported and goes nowhere.
    virtual Connection on(std::string_view event, Listener listener) = 0;
    // Drops every listener and every event still queued; later calls are reported.
    virtual void dispose() = 0;
};

}  // namespace lumi
