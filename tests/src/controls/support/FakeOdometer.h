/*
 * Stands in for a counting meter in layouts and tests: a display object whose number jumps
 * straight to whatever it is given. Value, target and forced amount share one field, so there is
 * no run in between to wait for, and the sound, duration, pause and bet settings are accepted and
 * dropped.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "screen/util/INumericalFormatter.h"
#include "screen/util/IOdometer.h"

namespace lumi::testing {

// An odometer that shows what it is given at once: the value through its formatter (plain
// decimal without one).
class FakeOdometer : public Sprite, public IOdometer {
public:
    // Without a formatter the cast cuts the fraction off, so 12.9 reads "12".
    std::string text() const override { return formatter_ ? formatter_->format(value_) : std::to_string(int64_t(value_)); }
    void setText(std::string) override {}
    std::shared_ptr<sounds::BaseSoundManager> soundManager() const override { return nullptr; }
    void setSoundManager(std::shared_ptr<sounds::BaseSoundManager>) override {}
    void setBangups(const Value&) override {}
    std::shared_ptr<INumericalFormatter> formatter() const override { return formatter_; }
    void setFormatter(std::shared_ptr<INumericalFormatter> f) override { formatter_ = std::move(f); }
    double duration() const override { return 0; }
    void setDuration(double) override {}
    double value() const override { return value_; }
    void setValue(double amount) override { value_ = amount; }
    // The qualified call reaches the sprite's own flag; a bare visible() here would call itself
    // without end.
    bool visible() const override { return Sprite::visible(); }
    void setVisible(bool v) override { Sprite::setVisible(v); }
    double target() const override { return value_; }
    // After setTarget(500) value() is 500 at once, with no frame run.
    void setTarget(double amount) override { value_ = amount; }
    std::string introSound() const override { return {}; }
    void setIntroSound(std::string) override {}
    bool isPaused() const override { return false; }
    void setPaused(bool) override {}
    void setTotalBetAmountProvider(std::function<double()>) override {}
    bool isPlaying() const override { return false; }
    void quickBang() override {}
    void force(double amount) override { value_ = amount; }

private:
    double value_ = 0;
    std::shared_ptr<INumericalFormatter> formatter_;
};

}  // namespace lumi::testing
