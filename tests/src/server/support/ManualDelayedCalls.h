#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/process/IDelayedCalls.h"

namespace lumi::testing {

// Delayed calls run by hand, one frame at a time: a call scheduled during a frame waits for the
// next one, as on the frame clock.
class ManualDelayedCalls : public IDelayedCalls {
public:
    void delayCall(std::function<void()> fn, double delaySeconds) override {
        delays.push_back(delaySeconds);
        pending_.push_back(std::move(fn));
    }
    void runFrame() {
        std::vector<std::function<void()>> due = std::move(pending_);
        pending_.clear();
        for (auto& fn : due) fn();
    }
    std::size_t pending() const { return pending_.size(); }

    std::vector<double> delays;

private:
    std::vector<std::function<void()>> pending_;
};

}  // namespace lumi::testing
