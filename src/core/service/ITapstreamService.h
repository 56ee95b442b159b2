#pragma once

namespace lumi {

// The install-campaign tracker.
class ITapstreamService {
public:
    virtual ~ITapstreamService() = default;
    virtual void init() = 0;
};

}  // namespace lumi
