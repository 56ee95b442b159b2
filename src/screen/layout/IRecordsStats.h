#pragma once

#include <memory>

namespace lumi {

class IStatsController;

// A layout element that records usage statistics through the statistics controller, which
// the layout builder hands it as it builds the element. A button given one records its
// counter on each press; given none it records nothing.
class IRecordsStats {
public:
    virtual ~IRecordsStats() = default;
    virtual std::shared_ptr<IStatsController> statsController() const = 0;
    virtual void setStatsController(std::shared_ptr<IStatsController> controller) = 0;
};

}  // namespace lumi
