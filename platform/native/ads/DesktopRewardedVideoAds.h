#pragma once

#include "platform/native/ads/IRewardedVideoAds.h"
#include "platform/native/common/NativeChannel.h"
#include "platform/native/common/NativeEvents.h"

namespace lumi {

// Rewarded videos where there is no ad network (a desktop): no video is ever available, so
// the ad panels stay hidden; a show made all the same raises "onRewardedVideoAdShowFailed"
// for its placement on the next frame.
class DesktopRewardedVideoAds : public IRewardedVideoAds {
public:
    explicit DesktopRewardedVideoAds(NativeWiring wiring)
        : channel_("ads", std::move(wiring)), events_(channel_, AdEvents::all()) {}

    void setDynamicUserId(const std::string&) override { channel_.live("setDynamicUserId"); }
    void setSegment(const AdSegment&) override { channel_.live("setSegment"); }
    void init(const std::string& appKey, const std::vector<std::string>& units) override;
    void onResume() override { channel_.live("onResume"); }
    void onPause() override { channel_.live("onPause"); }
    bool isRewardedVideoAvailable() const override { return false; }
    bool isPlacementCapped(const std::string&) const override { return false; }
    std::string placementInfo(const std::string&) const override { return {}; }
    void showRewardedVideo(const std::string& placement) override;
    Connection on(std::string_view event, Listener listener) override;
    void dispose() override;

private:
    NativeChannel channel_;
    NativeEvents events_;
};

}  // namespace lumi
