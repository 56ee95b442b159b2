#pragma once

namespace lumi {

// Banner and interstitial ads.
class IMoPubService {
public:
    virtual ~IMoPubService() = default;
    virtual void init() = 0;
};

}  // namespace lumi
