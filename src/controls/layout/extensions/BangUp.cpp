#include "controls/layout/extensions/BangUp.h"

#include <cmath>
#include <limits>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "resources/sounds/BaseSoundManager.h"

namespace lumi {

BangUp::BangUp() : BangUp(TweenClock::global()) {}

BangUp::BangUp(TweenClock& clock) : clock_(&clock), value_(std::numeric_limits<double>::quiet_NaN()) {}

BangUp::~BangUp() {
    if (tween_) tween_->kill();
}

void BangUp::setBangups(const Value& list) { setSteps(BangupSoundGroup::listFrom(list)); }

void BangUp::setSteps(std::vector<BangupSoundGroup> steps) {
    steps_ = std::move(steps);
    BangupSoundGroup::sortByDuration(steps_);
}

void BangUp::setValue(double amount) {
    const double old = value_;
    value_ = amount;
    // NaN compares unequal to everything, itself included.
    if (amount != old && onValueChange_) {
        const ValueChange report = onValueChange_;  // the handler may drop the engine
        report(amount);
    }
}

bool BangUp::finishForNewRequest() {
    const uint64_t request = ++requests_;
    const std::weak_ptr<bool> alive = life_;
    quickBang();
    return !alive.expired() && requests_ == request;
}

void BangUp::setTarget(double amount) {
    if (!finishForNewRequest()) return;
    target_ = amount;
    playSoundByValue(amount);
    startCount(amount);
}

void BangUp::force(double amount) {
    if (!finishForNewRequest()) return;
    target_ = amount;
    setValue(amount);
}

void BangUp::quickBang() {
    const uint64_t request = requests_;
    const std::weak_ptr<bool> alive = life_;
    if (tween_) {
        const std::shared_ptr<Tween> tween = std::move(tween_);
        tween->kill();
        setValue(to_);
        if (alive.expired() || requests_ != request) return;
        finishCount();
        if (alive.expired() || requests_ != request) return;
    }
    stopCurrentSound();
}

void BangUp::stopCurrentSound() {
    if (!currentSound_) return;
    if (soundManager_) soundManager_->stopSoundBySoundId(*currentSound_);
    currentSound_.reset();
}

void BangUp::playSoundByValue(double amount) {
    if (steps_.empty()) return;
    const double bet = betProvider_ ? betProvider_() : 1;
    // A bet of 0, or nothing shown yet, leaves no ratio that a bound lies above.
    const double ratio = (amount - value_) / bet;
    currentSound_.reset();
    const std::optional<std::string>* group = nullptr;
    for (const BangupSoundGroup& step : steps_) {
        duration_ = step.duration;
        group = &step.soundGroup;
        if (step.percentageOfBet > ratio) break;
    }
    // A step without a length ends its count at once rather than never.
    if (std::isnan(duration_)) duration_ = 0;
    if (!group || !*group || !soundManager_) return;
    const std::shared_ptr<sounds::BaseSoundManager> sounds = soundManager_;
    currentSound_ = sounds->play(**group);
    sounds->play(introSound_);
}

void BangUp::startCount(double amount) {
    // A count from nothing shown starts at 0 rather than showing "not a number" on its way.
    from_ = std::isnan(value_) ? 0 : value_;
    to_ = amount;
    if (!(duration_ > 0) || !std::isfinite(duration_)) {
        const uint64_t request = requests_;
        const std::weak_ptr<bool> alive = life_;
        setValue(amount);
        if (alive.expired() || requests_ != request) return;
        finishCount();
        return;
    }
    AnimationVars vars;
    vars.paused = paused_;
    vars.on(TweenEvent::Update, [this](Animation& count, const ValueList&) {
        if (count.killed()) return;
        const double progress = count.progress();
        // The last frame shows the target itself, not the sum of its parts.
        setValue(progress >= 1 ? to_ : from_ + (to_ - from_) * progress);
    });
    vars.on(TweenEvent::Complete, [this](Animation&, const ValueList&) {
        tween_.reset();
        finishCount();
    });
    // The engine kills its count when it goes, so the callbacks never outlive it.
    tween_ = clock_->interval(duration_, vars);
}

void BangUp::finishCount() {
    if (!onComplete_) return;
    const Complete report = onComplete_;  // the handler may drop the engine
    report();
}

void BangUp::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (tween_) {
        if (paused) {
            tween_->pause();
        } else {
            tween_->resume();
        }
    }
    if (currentSound_ && soundManager_) soundManager_->pauseSoundBySoundId(*currentSound_, paused);
}

bool BangUp::isPlaying() const { return tween_ && tween_->isActive(); }

}  // namespace lumi
