#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "core/controller/IStatsController.h"

namespace lumi::testing {

// A statistics controller that writes each event down as
// "stat <category>/<action> value=<v> time=<t> first=<0|1> rate=<r>" into a log it shares.
class StatsRecorder : public IStatsController {
public:
    explicit StatsRecorder(std::vector<std::string>& log) : log_(log) {}
    void event(const Counter& c, double value, double time, bool first, double sampleRate) override {
        auto num = [](double v) {
            std::string s = std::to_string(v);
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.') s.pop_back();
            return s;
        };
        log_.push_back("stat " + c.category.value_or("-") + "/" + c.action.value_or("-") + " value=" + num(value) +
                       " time=" + num(time) + " first=" + (first ? "1" : "0") + " rate=" + num(sampleRate));
    }
    double elapsedSinceLaunch() const override { return 0; }
    void setStartTime(double) override {}
    double latency() const override { return 0; }

private:
    std::vector<std::string>& log_;
};

}  // namespace lumi::testing
