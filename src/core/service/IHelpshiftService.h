#pragma once

namespace lumi {

// The in-game help desk.
class IHelpshiftService {
public:
    virtual ~IHelpshiftService() = default;
    virtual void init() = 0;
};

}  // namespace lumi
