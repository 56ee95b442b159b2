#pragma once

namespace lumi {

// Rewarded-video ads.
class IAdService {
public:
    virtual ~IAdService() = default;
    virtual void init() = 0;
};

}  // namespace lumi
