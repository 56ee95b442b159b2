#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/service/AdPlayer.h"

namespace lumi {

// Rewarded-video ads for chips, by placement.
class IAdService {
public:
    // An SDK event's listener, given its data (JSON text). The shared object names the
    // listener again when it is removed.
    using Callback = std::shared_ptr<std::function<void(const std::string& data)>>;
    using ErrorCallback = std::function<void()>;

    virtual ~IAdService() = default;

    virtual bool initialized() const = 0;
    // Starts the ad SDK for the player; only the first start of a run does so.
    virtual void init(const AdPlayer& player) = 0;
    virtual bool isAdAvailable(const std::string& placement) const = 0;
    virtual void registerCallback(const std::string& eventName, Callback callback) = 0;
    virtual void removeCallback(const std::string& eventName, const Callback& callback) = 0;
    // Shows the placement's video, or calls the error callback at once when none is available.
    virtual void showAd(const std::string& placement, ErrorCallback errorCallback = {}) = 0;
    // The chips a video of the placement pays, 0 when none is available.
    virtual double getAdReward(const std::string& placement) const = 0;

    static Callback callback(std::function<void(const std::string& data)> f) {
        return std::make_shared<std::function<void(const std::string& data)>>(std::move(f));
    }
};

}  // namespace lumi
