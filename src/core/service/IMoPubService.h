#pragma once

namespace lumi {

// Banner and interstitial ads.
class IMoPubService {
public:
    virtual ~IMoPubService() = default;
    virtual void init() = 0;
    // Loads the next interstitial ahead of its showing.
    virtual void loadInterstitial() {}
};

}  // namespace lumi
