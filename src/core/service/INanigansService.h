#pragma once

namespace lumi {

// The social ad-campaign tracker.
class INanigansService {
public:
    virtual ~INanigansService() = default;
    virtual void init() = 0;
};

}  // namespace lumi
