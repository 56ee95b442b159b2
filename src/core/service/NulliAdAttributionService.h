#pragma once

#include "core/service/IiAdAttributionService.h"

namespace lumi {

// Attribution where the platform has none: there is nothing to store, so the completion runs
// at once, inside the call, and login success changes nothing.
class NulliAdAttributionService : public IiAdAttributionService {
public:
    void storeAttributionDetails(std::function<void()> onComplete, bool = false) override {
        if (onComplete) onComplete();
    }
    void onLoginSuccess() override {}
};

}  // namespace lumi
