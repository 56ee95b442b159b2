#pragma once

#include "core/controller/IStatsController.h"

namespace lumi::test {

// A statistics controller that records nothing, for elements that only need to be handed one.
class QuietStats : public IStatsController {
public:
    void event(const Counter&, double, double, bool, double) override {}
    double elapsedSinceLaunch() const override { return 0; }
    void setStartTime(double) override {}
    double latency() const override { return 0; }
};

}  // namespace lumi::test
