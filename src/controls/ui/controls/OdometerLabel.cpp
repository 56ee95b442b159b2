/*
 * Moves a shown amount toward a target, one step for each new target, and signals when it lands
 * there. Setting a target schedules a timer, which first derives whichever of step, total time and
 * digit time is due and then advances the value. Advancing also follows a new value and the end of
 * a pause, and it waits while there is no text renderer. NaN stands for "not set" throughout, both
 * for the three settings and for the target, so these are tested with isnan. The timers are shared
 * by all labels, while the pending ids belong to each label.
 */
#include "controls/ui/controls/OdometerLabel.h"

#include <cmath>
#include <limits>

#include "core/signals/BaseSignal.h"
#include "core/util/LocUtil.h"

namespace lumi {
namespace {

constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

std::shared_ptr<WallClockTimers>& sharedTimers() {
    static std::shared_ptr<WallClockTimers> timers;
    return timers;
}

std::string wholeAmount(double amount) { return LocUtil::numberToCurrency(amount, false, false, -1, 0); }

// The sign kept, the magnitude at least 1 (0 counts as positive).
double clampedStep(double step) {
    // The negated test lets NaN through, so an unset step stays unset. Otherwise 0.4 and 0 become
    // 1, -0.4 becomes -1, and 5 stays 5.
    if (!(std::abs(step) < 1)) return step;
    return step < 0 ? -1 : 1;
}

double orDefault(double value, double fallback) { return std::isnan(value) ? fallback : value; }

}  // namespace

OdometerLabel::OdometerLabel()
    : timeToReachTarget_(kUnset),
      digitTransitionTime_(kUnset),
      step_(kUnset),
      targetValue_(kUnset),
      onTargetReached_(std::make_shared<BaseSignal>("onTargetReached")),
      formatFunction_(wholeAmount) {}

OdometerLabel::~OdometerLabel() { cancelTimers(); }

void OdometerLabel::setStep(double step) {
    step_ = clampedStep(step);
    reconfigure_ = true;
}

void OdometerLabel::setDigitTransitionTime(double seconds) {
    digitTransitionTime_ = seconds;
    reconfigure_ = true;
}

void OdometerLabel::setTimeToReachTarget(double seconds) {
    timeToReachTarget_ = seconds;
    reconfigure_ = true;
}

void OdometerLabel::configureTime(double timeToReachTarget, double digitTransitionTime) {
    deriveMode_ = DERIVE_STEP;
    timeToReachTarget_ = timeToReachTarget;
    digitTransitionTime_ = digitTransitionTime;
    // The setting to be derived is cleared, so that no earlier number is read from it before the
    // next target.
    step_ = kUnset;
    reconfigure_ = true;
}

void OdometerLabel::configureStep(double step, double digitTransitionTime) {
    deriveMode_ = DERIVE_TIME_TO_REACH_TARGET;
    step_ = step;
    digitTransitionTime_ = digitTransitionTime;
    timeToReachTarget_ = kUnset;
    reconfigure_ = true;
}

void OdometerLabel::configureTransition(double step, double timeToReachTarget) {
    deriveMode_ = DERIVE_DIGIT_TRANSITION_TIME;
    step_ = step;
    timeToReachTarget_ = timeToReachTarget;
    digitTransitionTime_ = kUnset;
    reconfigure_ = true;
}

void OdometerLabel::setPaused(bool paused) {
    paused_ = paused;
    if (!paused) advance();
}

void OdometerLabel::setValue(double amount) {
    if (amount == value_) return;
    value_ = amount;
    showAmount(value_);
    advance();
}

void OdometerLabel::setTargetValue(double amount) {
    // Reaching a target clears it to NaN, which equals nothing, so the same amount can be set
    // again afterwards and counts as new.
    if (amount == targetValue_) return;
    targetValue_ = amount;
    scheduleTargetStep();
}

void OdometerLabel::forceValue(double amount) {
    value_ = amount;
    showAmount(value_);
}

void OdometerLabel::setFormatFunction(FormatFunction format) {
    formatFunction_ = format ? std::move(format) : FormatFunction(wholeAmount);
}

void OdometerLabel::showAmount(double amount) { setText(formatFunction_(amount)); }

void OdometerLabel::scheduleTargetStep() {
    // One pending step serves all targets set before it runs: 10 and then 20 give a single step,
    // toward 20, because the amount is read only when the timer fires.
    if (pendingStep_ != 0) return;
    const std::shared_ptr<WallClockTimers>& timers = sharedTimers();
    if (!timers) {
        targetStep();
        return;
    }
    timers_ = timers;
    // The timer may outlive the label: it holds the label weakly.
    std::weak_ptr<DisplayObject> self = sharedFromThis();
    pendingStep_ = timers->once(0, [this, self] {
        const auto label = self.lock();
        if (!label) return;
        // Cleared before stepping, because a listener told of the reached target may set the next
        // one. With the id still set, that target would never be scheduled.
        pendingStep_ = 0;
        targetStep();
    });
}

void OdometerLabel::targetStep() {
    // Has to come first, since it supplies the step that advance adds.
    configure();
    advance();
}

void OdometerLabel::configure() {
    if (std::isnan(targetValue_) || !reconfigure_) return;
    // Settings are derived again only after one of them changed, so that each target does not
    // derive a different one of the three.
    reconfigure_ = false;
    const double delta = targetValue_ - value_;
    int32_t mode = deriveMode_;
    if (mode == DERIVE_AUTO) {
        // In automatic mode an unset time to the target is derived first, then an unset digit
        // time; with both times known it is the step.
        mode = std::isnan(timeToReachTarget_)     ? DERIVE_TIME_TO_REACH_TARGET
               : std::isnan(digitTransitionTime_) ? DERIVE_DIGIT_TRANSITION_TIME
                                                  : DERIVE_STEP;
    }
    switch (mode) {
        case DERIVE_TIME_TO_REACH_TARGET:
            digitTransitionTime_ = orDefault(digitTransitionTime_, DEFAULT_DIGIT_TRANSITION_TIME);
            step_ = orDefault(step_, DEFAULT_STEP);
            // From 0 to 100 with step 5 and 0.75 s a digit: 0.75 * 100 / 5 = 15 s.
            timeToReachTarget_ = digitTransitionTime_ * delta / step_;
            break;
        case DERIVE_DIGIT_TRANSITION_TIME:
            timeToReachTarget_ = orDefault(timeToReachTarget_, DEFAULT_TIME_TO_REACH_TARGET);
            step_ = orDefault(step_, DEFAULT_STEP);
            // A distance of 120 with step 1 in 30 s gives 30 * 1 / 120 = 0.25 s a digit.
            digitTransitionTime_ = timeToReachTarget_ * step_ / delta;
            break;
        case DERIVE_STEP:
            digitTransitionTime_ = orDefault(digitTransitionTime_, DEFAULT_DIGIT_TRANSITION_TIME);
            timeToReachTarget_ = orDefault(timeToReachTarget_, DEFAULT_TIME_TO_REACH_TARGET);
            // A distance of 200 with 0.75 s a digit in 30 s gives step 5; a distance of 20 gives
            // 0.5, which is raised to 1.
            step_ = clampedStep(delta * digitTransitionTime_ / timeToReachTarget_);
            break;
        default:
            break;
    }
}

void OdometerLabel::advance() {
    if (paused_) return;
    if (!textRenderer()) {
        // One check at a time is enough, since it calls advance again and so renews itself until a
        // renderer exists.
        if (pendingCheck_ != 0) return;
        const std::shared_ptr<WallClockTimers>& timers = sharedTimers();
        if (!timers) return;
        timers_ = timers;
        std::weak_ptr<DisplayObject> self = sharedFromThis();
        pendingCheck_ = timers->once(CHECK_START_TIME, [this, self] {
            const auto label = self.lock();
            if (!label) return;
            pendingCheck_ = 0;
            advance();
        });
        return;
    }
    if (!std::isnan(targetValue_)) {
        const double next = value_ + step_;
        // Landing on the target counts as reaching it.
        const bool reaches = step_ < 0 ? next <= targetValue_ : next >= targetValue_;
        if (reaches) {
            value_ = targetValue_;
            // The target is cleared before the signal and nothing is touched after it, so a target
            // set by a listener survives.
            targetValue_ = kUnset;
            showAmount(value_);
            onTargetReached_->dispatch();
            return;
        }
        value_ = next;
    }
    if (std::isnan(value_)) value_ = targetValue_;
    showAmount(value_);
}

void OdometerLabel::cancelTimers() {
    if (auto timers = timers_.lock()) {
        if (pendingStep_ != 0) timers->cancel(pendingStep_);
        if (pendingCheck_ != 0) timers->cancel(pendingCheck_);
    }
    pendingStep_ = 0;
    pendingCheck_ = 0;
}

void OdometerLabel::dispose() {
    cancelTimers();
    Label::dispose();
}

void OdometerLabel::setTimers(std::shared_ptr<WallClockTimers> timers) { sharedTimers() = std::move(timers); }

void OdometerLabel::resetTimers() { sharedTimers().reset(); }

}  // namespace lumi
