#pragma once

namespace lumi {

// The ad-exchange conversion tracker.
class IAdXService {
public:
    virtual ~IAdXService() = default;
    virtual void init() = 0;
};

}  // namespace lumi
