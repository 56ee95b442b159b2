#pragma once

#include <functional>

namespace lumi {

// Install attribution of the store's ad network.
class IiAdAttributionService {
public:
    virtual ~IiAdAttributionService() = default;
    // Records the attribution details and then calls onComplete (when given); errorRetry asks
    // for one more try after a failure.
    virtual void storeAttributionDetails(std::function<void()> onComplete, bool errorRetry = false) = 0;
    virtual void onLoginSuccess() = 0;
};

}  // namespace lumi
