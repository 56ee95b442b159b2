#pragma once

// A viral service and a chip-spin overlay for tests of screens that hand out chips: each writes
// down what it was asked and keeps its callbacks for the test to answer.

#include <memory>
#include <string>
#include <utility>

#include "core/service/IViralService.h"
#include "core/view/IChipSpinView.h"
#include "platform/geom/Point.h"
#include "server/dataModel/PendingReward.h"
#include "src/server/support/SessionServiceFakes.h"

namespace lumi::testing {

// A viral service that logs each claim and keeps its callbacks for the test to answer.
class HeldViral : public IViralService {
public:
    explicit HeldViral(Log& log) : log_(log) {}
    void acceptPendingRewards(const Rewards& rewards, Callback onSuccess, Callback onFailure) override {
        std::string line = "claim";
        for (const auto& reward : rewards) line += " " + std::to_string(static_cast<long long>(reward->created->ms));
        line += onSuccess ? " with callbacks" : " without callbacks";
        log_.push_back(line);
        success = std::move(onSuccess);
        failure = std::move(onFailure);
    }
    void setViralTrackingRecords() override {}
    void checkViralRequests(const Value&) override {}
    Callback success, failure;

private:
    Log& log_;
};

// A chip-spin overlay that logs each flight and lands it when the test says.
class HeldChipSpin : public IChipSpinView {
public:
    explicit HeldChipSpin(Log& log) : log_(log) {}
    void playToControls(double total, const Point& start, Completion completion) override {
        log_.push_back("fly " + std::to_string(static_cast<long long>(total)) + " from " +
                       std::to_string(static_cast<int>(start.x)) + "," + std::to_string(static_cast<int>(start.y)));
        landing = std::move(completion);
    }
    void land() {
        log_.push_back("landed");
        auto done = std::move(landing);
        if (done) done();
    }
    Completion landing;

private:
    Log& log_;
};

}  // namespace lumi::testing
