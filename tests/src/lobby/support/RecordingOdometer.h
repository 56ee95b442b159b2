#pragma once

// A number display that writes down what it is told: "text X", "force V" and, for a count,
// "count T over D" (the duration set before the target).

#include <sstream>
#include <string>
#include <vector>

#include "screen/util/IOdometer.h"

namespace lumi::testing {

class RecordingOdometer : public IOdometer {
public:
    std::string text() const override { return text_; }
    void setText(std::string text) override {
        text_ = text;
        log.push_back("text " + text);
    }
    std::shared_ptr<sounds::BaseSoundManager> soundManager() const override { return nullptr; }
    void setSoundManager(std::shared_ptr<sounds::BaseSoundManager>) override {}
    void setBangups(const Value&) override {}
    std::shared_ptr<INumericalFormatter> formatter() const override { return nullptr; }
    void setFormatter(std::shared_ptr<INumericalFormatter>) override {}
    double duration() const override { return duration_; }
    void setDuration(double seconds) override { duration_ = seconds; }
    double value() const override { return value_; }
    void setValue(double amount) override { value_ = amount; }
    bool visible() const override { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }
    double target() const override { return target_; }
    void setTarget(double amount) override {
        target_ = amount;
        log.push_back("count " + number(amount) + " over " + number(duration_));
    }
    std::string introSound() const override { return {}; }
    void setIntroSound(std::string) override {}
    bool isPaused() const override { return false; }
    void setPaused(bool) override {}
    void setTotalBetAmountProvider(std::function<double()>) override {}
    bool isPlaying() const override { return false; }
    void quickBang() override {}
    void force(double amount) override {
        value_ = amount;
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
    double value_ = 0;
    double target_ = 0;
    bool visible_ = true;
};

}  // namespace lumi::testing
