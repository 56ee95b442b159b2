#pragma once

namespace lumi {

// Interstitial ads.
class IMoPubService {
public:
    virtual ~IMoPubService() = default;
    // Whether an interstitial was shown.
    virtual bool displayInterstitial() = 0;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialLoaded() const = 0;
};

}  // namespace lumi
