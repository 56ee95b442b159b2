#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/service/IAdService.h"
#include "platform/event/Connection.h"
#include "social/ads/IronSourceAdCollaborators.h"

namespace lumi {

struct AdSegment;

// Rewarded videos through the ad-mediation SDK. The SDK is started once per run, for the
// first player that signs in with an app key; a later player is described to it again (user id
// and segment) so that the videos they watch are credited to their own inbox.
class IronSourceAdService : public IAdService {
public:
    // The placement whose information stands in for a placement without its own.
    static constexpr const char* DEFAULT_PLACEMENT = "DefaultRewardedVideo";

    explicit IronSourceAdService(IronSourceAdCollaborators collaborators);
    ~IronSourceAdService() override;
    IronSourceAdService(const IronSourceAdService&) = delete;
    IronSourceAdService& operator=(const IronSourceAdService&) = delete;

    bool initialized() const override { return initialized_; }
    void init(const AdPlayer& player) override;
    bool isAdAvailable(const std::string& placement) const override;
    void registerCallback(const std::string& eventName, Callback callback) override;
    void removeCallback(const std::string& eventName, const Callback& callback) override;
    void showAd(const std::string& placement, ErrorCallback errorCallback = {}) override;
    double getAdReward(const std::string& placement) const override;

    // The segment record the SDK is given for the player.
    static AdSegment segmentOf(const AdPlayer& player);
    // The reward amount in a placement's information text; 0 when there is none.
    static double rewardAmountOf(const std::string& info);

private:
    void describe(const AdPlayer& player);

    IronSourceAdCollaborators c_;
    bool initialized_ = false;
    std::string userId_;
    Connection resume_;
    Connection pause_;
    std::map<std::pair<std::string, const void*>, Connection> listeners_;
};

}  // namespace lumi
