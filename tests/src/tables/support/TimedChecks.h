#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "src/tables/support/CardBed.h"

namespace lumi::testing {

// Checks at moments of an animation, run in order of time whatever order they were written
// in: each moves the bed's clock just before or just after its moment.
class TimedChecks {
public:
    static constexpr double EPS = 1e-6;

    void before(double t, std::string what, std::function<void()> check) { add(t - EPS, std::move(what), std::move(check)); }
    void after(double t, std::string what, std::function<void()> check) { add(t + EPS, std::move(what), std::move(check)); }

    void run(CardBed& bed) {
        std::stable_sort(checks_.begin(), checks_.end(), [](const Check& a, const Check& b) { return a.t < b.t; });
        for (const auto& c : checks_) {
            bed.at(c.t);
            SCOPED_TRACE(c.what + " at " + std::to_string(c.t));
            c.check();
        }
    }

private:
    struct Check {
        double t;
        std::string what;
        std::function<void()> check;
    };
    void add(double t, std::string what, std::function<void()> check) {
        checks_.push_back({t, std::move(what), std::move(check)});
    }
    std::vector<Check> checks_;
};

}  // namespace lumi::testing
