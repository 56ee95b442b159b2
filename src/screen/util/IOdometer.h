#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/value/Value.h"
#include "screen/util/INumericalFormatter.h"

namespace lumi {

namespace sounds {
class BaseSoundManager;
}

// A counting number display, as screens find and drive it by name: it shows an amount through
// its formatter and counts to a target over a duration, with count-up sounds chosen by steps.
// The layout elements that implement it are the controls' (the odometer on a text field and
// the one on a label).
class IOdometer {
public:
    virtual ~IOdometer() = default;

    // The text shown; a word written here stays until the value changes.
    virtual std::string text() const = 0;
    virtual void setText(std::string text) = 0;
    virtual std::shared_ptr<sounds::BaseSoundManager> soundManager() const = 0;
    virtual void setSoundManager(std::shared_ptr<sounds::BaseSoundManager> manager) = 0;
    // The count-up steps: a list of {"soundGroup", "percentageOfBet", "duration"} objects.
    virtual void setBangups(const Value& steps) = 0;
    virtual std::shared_ptr<INumericalFormatter> formatter() const = 0;
    virtual void setFormatter(std::shared_ptr<INumericalFormatter> formatter) = 0;
    // Seconds of the next count.
    virtual double duration() const = 0;
    virtual void setDuration(double seconds) = 0;
    // The amount shown; writing shows it at once.
    virtual double value() const = 0;
    virtual void setValue(double amount) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    // Writing ends a running count and counts from the shown amount to the target.
    virtual double target() const = 0;
    virtual void setTarget(double amount) = 0;
    virtual std::string introSound() const = 0;
    virtual void setIntroSound(std::string sound) = 0;
    virtual bool isPaused() const = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void setTotalBetAmountProvider(std::function<double()> provider) = 0;
    virtual bool isPlaying() const = 0;
    // Finishes the running count at once.
    virtual void quickBang() = 0;
    // Shows the amount at once, without counting.
    virtual void force(double amount) = 0;
};

}  // namespace lumi
