#pragma once

#include <functional>

namespace lumi {

// Install attribution of the store's ad network.
class IiAdAttributionService {
public:
    virtual ~IiAdAttributionService() = default;
    // Records the attribution details and then calls onDone (when given).
    virtual void storeAttributionDetails(std::function<void()> onDone) = 0;
    virtual void onLoginSuccess() = 0;
};

}  // namespace lumi
