#pragma once

#include "core/service/IMoPubService.h"

namespace lumi {

// Interstitial ads where the platform has none: nothing loads and nothing is shown.
class NullMoPubService : public IMoPubService {
public:
    bool displayInterstitial() override { return false; }
    void loadInterstitial() override {}
    bool isInterstitialLoaded() const override { return false; }
};

}  // namespace lumi
