#pragma once

#include "core/service/IAdService.h"

namespace lumi {

// Rewarded-video ads where the platform has none: never started, never a video, and a show
// does nothing (not even its error callback).
class NullAdService : public IAdService {
public:
    bool initialized() const override { return false; }
    void init(const AdPlayer&) override {}
    bool isAdAvailable(const std::string&) const override { return false; }
    void registerCallback(const std::string&, Callback) override {}
    void removeCallback(const std::string&, const Callback&) override {}
    void showAd(const std::string&, ErrorCallback) override {}
    double getAdReward(const std::string&) const override { return 0; }
};

}  // namespace lumi
