#pragma once

#include "core/service/IiAdAttributionService.h"

namespace lumi {

// Attribution where the platform has none: there is nothing to store, so the completion runs
// at once and login success changes nothing.
class NulliAdAttributionService : public IiAdAttributionService {
public:
    void storeAttributionDetails(std::function<void()> onDone) override {
        if (onDone) onDone();
    }
    void onLoginSuccess() override {}
};

}  // namespace lumi
