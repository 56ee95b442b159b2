#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lumi {

class ActivityIndicatorSignal;
class IGameSpecs;
class ILocaleFormatter;
class IPlayerService;
class IStatsController;
class IStoreBilling;

// What the product store works with besides the request layer.
struct ProductStoreCollaborators {
    // None: the device has no store billing.
    std::shared_ptr<IStoreBilling> billing;
    std::shared_ptr<IGameSpecs> specs;
    std::shared_ptr<IPlayerService> player;
    std::shared_ptr<IStatsController> stats;
    std::shared_ptr<ActivityIndicatorSignal> activityIndicator;
    // The prefix of the store's product ids ("applicationId").
    std::string applicationId;
    // The store's public key ("googlePlayLicenseKey"), read at each start and handed to store
    // billing only.
    std::function<std::string()> readLicenseKey;
    // The middle of the stage, where the activity indicator shows; none: the origin.
    std::function<std::pair<double, double>()> stageCentre;
    // The locale the prices are written in; none: the current locale's, made on first use.
    std::shared_ptr<const ILocaleFormatter> locale;
};

}  // namespace lumi
