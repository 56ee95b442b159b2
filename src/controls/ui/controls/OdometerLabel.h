#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/layout/extensions/Label.h"
#include "platform/time/WallClockTimers.h"

namespace lumi {

class BaseSignal;

// A label that moves its value toward a target by one step per target and shows it through
// its format function (whole amounts with grouping by default). Layout files may name it; the
// step, the time to reach the target and the time of one digit's change are derived from one
// another by the derive mode whenever one of them was set since the last target.
//
// A new target is stepped on a 0 ms timer of the runtime's wall clock; a label without a text
// renderer yet checks again every 250 ms. Without timers (setTimers) both happen at once.
class OdometerLabel : public Label {
public:
    static constexpr int32_t DERIVE_AUTO = 0;
    static constexpr int32_t DERIVE_TIME_TO_REACH_TARGET = 1;
    static constexpr int32_t DERIVE_DIGIT_TRANSITION_TIME = 2;
    static constexpr int32_t DERIVE_STEP = 3;
    static constexpr double DEFAULT_TIME_TO_REACH_TARGET = 30;
    static constexpr double DEFAULT_DIGIT_TRANSITION_TIME = 0.75;
    static constexpr double DEFAULT_STEP = 1;
    static constexpr int64_t CHECK_START_TIME = 250;

    using FormatFunction = std::function<std::string(double)>;

    OdometerLabel();
    ~OdometerLabel() override;

    // Keeps the sign with a magnitude of at least 1 (0 counts as 1).
    double step() const { return step_; }
    void setStep(double step);
    double digitTransitionTime() const { return digitTransitionTime_; }
    void setDigitTransitionTime(double seconds);
    double timeToReachTarget() const { return timeToReachTarget_; }
    void setTimeToReachTarget(double seconds);
    // The step derives from the two times; the values are kept as given.
    void configureTime(double timeToReachTarget, double digitTransitionTime);
    // The time to reach the target derives from the step and the digit time.
    void configureStep(double step, double digitTransitionTime);
    // The digit time derives from the step and the time to reach the target.
    void configureTransition(double step, double timeToReachTarget);
    int32_t deriveMode() const { return deriveMode_; }

    bool paused() const { return paused_; }
    // Unpausing steps.
    virtual void setPaused(bool paused);
    double value() const { return value_; }
    // A new amount is shown, then stepped.
    void setValue(double amount);
    // Not a number while no target is set.
    virtual double targetValue() const { return targetValue_; }
    virtual void setTargetValue(double amount);
    // Shows the amount without stepping.
    virtual void forceValue(double amount);

    // Fires, without values, when a step reaches the target.
    BaseSignal& onTargetReached() { return *onTargetReached_; }
    const FormatFunction& formatFunction() const { return formatFunction_; }
    void setFormatFunction(FormatFunction format);

    void dispose() override;

    // The runtime's wall-clock timers, which must outlive their use; none: steps run at once.
    static void setTimers(std::shared_ptr<WallClockTimers> timers);
    static void resetTimers();

protected:
    // Writes the amount through the format function.
    void showAmount(double amount);

private:
    void scheduleTargetStep();
    void targetStep();
    void configure();
    void advance();
    void cancelTimers();

    bool paused_ = false;
    double timeToReachTarget_;
    double digitTransitionTime_;
    double step_;
    double targetValue_;
    double value_ = 0;
    int32_t deriveMode_ = DERIVE_AUTO;
    bool reconfigure_ = true;
    WallClockTimers::Id pendingStep_ = 0;
    WallClockTimers::Id pendingCheck_ = 0;
    std::weak_ptr<WallClockTimers> timers_;
    std::shared_ptr<BaseSignal> onTargetReached_;
    FormatFunction formatFunction_;
};

}  // namespace lumi
