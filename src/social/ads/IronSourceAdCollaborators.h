#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lumi {

class BaseSignal;
class IRewardedVideoAds;
class IStatsController;

// What the rewarded-video service works with: the run's ad SDK, the statistics, the two
// application signals that pause and resume the SDK, and the app key (injected, or read from
// the named value when the service starts).
struct IronSourceAdCollaborators {
    std::shared_ptr<IRewardedVideoAds> sdk;
    std::shared_ptr<IStatsController> stats;
    std::shared_ptr<BaseSignal> foregrounded;
    std::shared_ptr<BaseSignal> backgrounded;
    std::optional<std::string> appKey;
    std::function<std::optional<std::string>()> readAppKey;
};

}  // namespace lumi
