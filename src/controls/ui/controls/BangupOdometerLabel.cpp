/*
 * Counts a shown amount up to a target by joining a BangUp, which runs the count, to the odometer
 * label, which displays it. Each value the count reports goes to the base label, and its end is
 * dispatched through onTargetReached. The reels signal cuts a count short.
 */
#include "controls/ui/controls/BangupOdometerLabel.h"

#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "platform/tween/TweenClock.h"

namespace lumi {

BangupOdometerLabel::BangupOdometerLabel() : BangupOdometerLabel(TweenClock::global()) {}

BangupOdometerLabel::BangupOdometerLabel(TweenClock& clock) : bangUp_(clock) {
    bangUp_.setValue(0);
    // The base keeps the amount shown, so that its own steps show the same.
    bangUp_.setOnValueChange([this](double amount) { OdometerLabel::forceValue(amount); });
    bangUp_.setOnComplete([this] { onTargetReached().dispatch(); });
    // 20 lines at 0.5 give 10; the fallback of 1 makes the ratio equal the increase itself.
    bangUp_.setTotalBetAmountProvider([this] { return lines_ && betPerLine_ ? lines_() * betPerLine_() : 1.0; });
}

BangupOdometerLabel::~BangupOdometerLabel() { reelsConnection_.disconnect(); }

void BangupOdometerLabel::inject(Injector& in) {
    Injectable::inject(in);
    in.fill(reelsStarted_, "SlotsReelsStarted");
    listenToReels();
}

void BangupOdometerLabel::listenToReels() {
    // Dropping the old connection first keeps a second injection from listening twice.
    reelsConnection_.disconnect();
    if (!reelsStarted_) return;
    reelsConnection_ = reelsStarted_->add(std::weak_ptr<DisplayObject>(sharedFromThis()),
                                          [this](const ValueList&) { quickBang(); });
}

void BangupOdometerLabel::setBangups(const Value& list) {
    bangupSounds_ = BangupSoundGroup::listFrom(list);
    // Sorting waits for setTargetValue, which also hands the steps to the count.
    sorted_ = false;
}

void BangupOdometerLabel::addFunctions(Provider lines, Provider betPerLine) {
    lines_ = std::move(lines);
    betPerLine_ = std::move(betPerLine);
}

void BangupOdometerLabel::setPaused(bool paused) {
    OdometerLabel::setPaused(paused);
    bangUp_.setPaused(paused);
}

void BangupOdometerLabel::setTargetValue(double amount) {
    if (!sorted_) {
        // Steps set again after a count are sorted again, so the walk stays shortest first.
        BangupSoundGroup::sortByDuration(bangupSounds_);
        bangUp_.setSteps(bangupSounds_);
        sorted_ = true;
    }
    bangUp_.setTarget(amount);
}

void BangupOdometerLabel::forceValue(double amount) {
    // Finishing the count can run handlers that release the label, so its life is checked before
    // the base is touched.
    const std::weak_ptr<DisplayObject> self = sharedFromThis();
    bangUp_.force(amount);
    if (self.expired()) return;
    OdometerLabel::forceValue(amount);
}

void BangupOdometerLabel::removeFromStage() {
    reelsConnection_.disconnect();
    reelsStarted_.reset();
    bangUp_.setSoundManager(nullptr);
    // Later counts then use the fallback bet of 1.
    lines_ = nullptr;
    betPerLine_ = nullptr;
}

}  // namespace lumi
