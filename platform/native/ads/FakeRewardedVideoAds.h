#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/native/ads/IRewardedVideoAds.h"
#include "platform/native/common/AnswerScript.h"
#include "platform/native/common/NativeCallLog.h"
#include "platform/native/common/NativeChannel.h"
#include "platform/native/common/NativeEvents.h"

namespace lumi {

// Rewarded videos for tests. Availability, capping and placement information are set by the
// test, per placement where they belong; what a show brings is scripted per placement as
// events (rewarded then closed, closed then rewarded, show failed...), each `frames` after the
// show. A show with nothing scripted is reported as "unscripted call showRewardedVideo
// <placement>". An event before init is reported and dropped, as is one of an unknown name;
// data that is not JSON is reported and still delivered. No video is available before init.
// Every call is recorded: the user id and the segment each time they are set.
class FakeRewardedVideoAds : public IRewardedVideoAds {
public:
    struct Event {
        std::string name;
        std::string data;
        int frames = 1;
    };

    explicit FakeRewardedVideoAds(NativeWiring wiring)
        : channel_("ads", std::move(wiring)), events_(channel_, AdEvents::all()) {}

    void setAvailable(bool v) { available_ = v; }
    void setCapped(const std::string& placement, bool capped);
    void setPlacementInfo(const std::string& placement, std::string info) { info_[placement] = std::move(info); }
    void scriptShow(const std::string& placement, std::vector<Event> events);
    void raiseLater(Event event);

    const NativeCallLog& calls() const { return calls_; }
    bool initialised() const { return initialised_; }

    // The segment as the record holds it.
    static std::string segmentText(const AdSegment& segment);

    void setDynamicUserId(const std::string& userId) override;
    void setSegment(const AdSegment& segment) override;
    void init(const std::string& appKey, const std::vector<std::string>& units) override;
    void onResume() override;
    void onPause() override;
    bool isRewardedVideoAvailable() const override { return initialised_ && available_; }
    bool isPlacementCapped(const std::string& placement) const override { return capped_.contains(placement); }
    std::string placementInfo(const std::string& placement) const override;
    void showRewardedVideo(const std::string& placement) override;
    Connection on(std::string_view event, Listener listener) override;
    void dispose() override;

private:
    void deliver(const Event& event);

    NativeChannel channel_;
    NativeEvents events_;
    NativeCallLog calls_;
    AnswerScript<std::vector<Event>> shows_;
    std::set<std::string, std::less<>> capped_;
    std::map<std::string, std::string, std::less<>> info_;
    bool available_ = false;
    bool initialised_ = false;
};

}  // namespace lumi
