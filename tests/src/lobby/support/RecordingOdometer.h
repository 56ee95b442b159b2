#pragma once

// A number display that writes down what it is told: "text X", "force V" and, for a count,
// "count T over D" (the duration set before the target).

#include <sstream>
#include <string>
#include <vector>

#include "src/controls/support/FakeOdometer.h"

namespace lumi::testing {

class RecordingOdometer : public FakeOdometer {
public:
    std::string text() const override { return text_; }
    void setText(std::string text) override {
        text_ = text;
        log.push_back("text " + text);
    }
    double duration() const override { return duration_; }
    void setDuration(double seconds) override { duration_ = seconds; }
    double target() const override { return target_; }
    void setTarget(double amount) override {
        target_ = amount;
        log.push_back("count " + number(amount) + " over " + number(duration_));
    }
    void force(double amount) override {
        FakeOdometer::force(amount);
        target_ = amount;
        log.push_back("force " + number(amount));
    }

    static std::string number(double v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }

    std::vector<std::string> log;

private:
    std::string text_;
    double duration_ = 0;
    double target_ = 0;
};

}  // namespace lumi::testing
