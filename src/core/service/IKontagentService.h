#pragma once

namespace lumi {

// The analytics service of the social network.
class IKontagentService {
public:
    virtual ~IKontagentService() = default;
    virtual void init() = 0;
};

}  // namespace lumi
