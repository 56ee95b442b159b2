/*
 * Runs the spin and the two counts that follow it. startSequence guards the entry and calls spin,
 * which aims the wheel at the winning wedge; when the screen signals the end of the turn, the
 * wedge count, the day animation, the total count and the auto-close delay follow in that order.
 * Each step hands on to the next through a weak callback, or directly when there is nothing to
 * wait for. An answer whose wedge index does not fit its values still goes through the chain, with
 * a wedge prize of 0.
 */
#include <algorithm>
#include <numbers>
#include <string>

#include "core/error/IClientErrorReporter.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "lobby/mediator/dailySpin/DailySpinViewMediator.h"
#include "lobby/util/wheel.h"
#include "lobby/view/dailySpin/DailySpinView.h"
#include "platform/display/DisplayObject.h"
#include "platform/event/Event.h"
#include "platform/ui/Button.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/PrizeWheelPendingReward.h"

namespace lumi {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

double readingOf(const DisplayObject& wheel) { return wheelReading(wheel.rotation()); }

}  // namespace

int DailySpinViewMediator::sliceIndex(const std::vector<double>& starts, double angle) { return wheelSlice(starts, angle); }

// Valid indices run from 0 to n - 1: with 8 wedges 7 fits, while 8 and -1 do not. spin() and
// wedgePrize() both rely on this before they divide by n or index the values.
bool DailySpinViewMediator::answerFits() const {
    if (!answer_) return false;
    const auto n = answer_->wedgeValues.size();
    return n > 0 && answer_->wedgeIndex >= 0 && static_cast<std::size_t>(answer_->wedgeIndex) < n;
}

double DailySpinViewMediator::wedgePrize() const {
    return answerFits() ? answer_->wedgeValues[static_cast<std::size_t>(answer_->wedgeIndex)] : 0;
}

void DailySpinViewMediator::startSequence() {
    auto screen = view();
    // The touch and the delayed call can both arrive; started_ lets the first one through, and
    // closing_ keeps a spin from starting while the screen is on its way out.
    if (!screen || !answer_ || !showing_ || started_ || closing_) return;
    started_ = true;
    if (const auto& local = screen->viewProcessManager()) local->removeByName(SEQUENCE_START);
    stageTouch_.disconnect();
    screen->playSound("OnSpin");
    spinComplete_.disconnect();
    // Connected before spin() sets the wheel going, so an end signalled during that call is not
    // missed.
    spinComplete_ = screen->spinCompleteSignal().add([step = whileAlive(&DailySpinViewMediator::onSpinComplete)](
                                                         const ValueList&) { step(); });
    spin();
    if (auto button = screen->closeButton()) button->setIsEnabled(true);
}

void DailySpinViewMediator::spin() {
    auto screen = view();
    if (!screen) return;
    screen->playSound("OnShow");
    starts_.clear();
    double target = 0;
    const auto wheelControl = screen->prizeWheel();
    if (answerFits()) {
        const auto n = answer_->wedgeValues.size();
        // Equal slices of a full turn: with 8 wedges the starts are 0, pi/4, pi/2 and so on up to
        // 7 pi/4, and a wedgeIndex of 3 makes the target 3 pi/4.
        for (std::size_t k = 0; k < n; ++k) starts_.push_back(static_cast<double>(k) * kTurn / static_cast<double>(n));
        target = answer_->wedgeIndex * kTurn / static_cast<double>(n);
        if (wheelControl) {
            // The first frame compares with this reading. An angle left from an earlier spin could
            // sound a tick at a border the wheel has not crossed.
            lastAngle_ = readingOf(*wheelControl);
            wheelFrame_.disconnect();
            wheelFrame_ = wheelControl->addEventListener(
                Event::ENTER_FRAME, [step = whileAlive(&DailySpinViewMediator::onWheelFrame)](Event&) { step(); });
        }
    } else if (errors_) {
        // Without wedges, or with a winning wedge outside them, there is no angle to aim at and
        // no prize to read: the wheel turns to 0 in silence and the wedge step counts nothing.
        const std::string message = "wedgeIndex " + std::to_string(answer_ ? answer_->wedgeIndex : 0) + " of " +
                                    std::to_string(answer_ ? answer_->wedgeValues.size() : 0) + " wedges";
        errors_->reportClientError(BAD_ANSWER_ERROR, message, "DailySpinViewMediator.spin", std::nullopt,
                                   Value::null());
    }
    const Tuning t = tuning();
    screen->onStartSpin(target, t.spinLoops, t.spinDuration, false);
}

void DailySpinViewMediator::onWheelFrame() {
    auto screen = view();
    const auto wheelControl = screen ? screen->prizeWheel() : nullptr;
    if (!wheelControl) return;
    const double angle = readingOf(*wheelControl);
    // Sounds once per frame in which the slice changed, however many borders were passed. With 8
    // wedges, going from 0.7 to 0.8 passes pi/4, about 0.785, so the index goes from 1 to 2 and a
    // tick is played.
    if (sliceIndex(starts_, lastAngle_) != sliceIndex(starts_, angle)) screen->playSound("OnPegTick");
    lastAngle_ = angle;
}

void DailySpinViewMediator::stopTicks() { wheelFrame_.disconnect(); }

void DailySpinViewMediator::onSpinComplete() {
    auto screen = view();
    if (!screen) return;
    stopTicks();
    spinComplete_.disconnect();
    for (const char* sound : {"OnWheelStop", "Applause", "OnAccumulate3"}) screen->playSound(sound);
    countTo(wedgePrize(), &DailySpinViewMediator::showDaysAward);
}

void DailySpinViewMediator::countTo(double amount, void (DailySpinViewMediator::*then)()) {
    auto screen = view();
    const auto total = screen ? screen->totalBonusLabel() : nullptr;
    auto* events = dynamic_cast<EventDispatcher*>(total.get());
    // The listener of an earlier count goes first, or its step could still run when this count
    // completes.
    countComplete_.disconnect();
    if (!total || !events || total->value() == amount) {
        // Nothing to count: the next step follows at once.
        if (total) total->force(amount);
        (this->*then)();
        return;
    }
    total->setDuration(COUNT_SECONDS);
    // Attached before the target is set, so that a count which completes at once still leads to
    // the next step.
    countComplete_ = events->addEventListenerOnce(Event::COMPLETE, [step = whileAlive(then)](Event&) { step(); });
    total->setTarget(amount);
}

void DailySpinViewMediator::showDaysAward() {
    auto screen = view();
    if (!screen || !answer_) return;
    // A day without a control loses only its animation; the total is still counted.
    if (auto today = screen->getControlFromGroup("Day", answer_->activeDays, true)) {
        playTracked("ShowDaysAward", today, &DailySpinViewMediator::countTotal);
    } else {
        countTotal();
    }
}

void DailySpinViewMediator::countTotal() {
    auto screen = view();
    if (!screen || !answer_) return;
    screen->playSound("OnAccumulate4");
    screen->playSound("OnShow");
    // The counter goes on from the wedge prize instead of starting again: with a prize of 500 and
    // a reward of 800 it runs from 500 to 800.
    countTo(answer_->rewardChips(), &DailySpinViewMediator::scheduleAutoClose);
}

void DailySpinViewMediator::scheduleAutoClose() {
    auto screen = view();
    if (!screen) return;
    if (const auto& local = screen->viewProcessManager()) {
        // The delay begins once the total is reached, so a long spin or count does not shorten the
        // time the result stays up. close() removes the call by its name.
        local->delayCallNamed(whileAlive(&DailySpinViewMediator::close), tuning().autoCloseTime, AUTO_CLOSE);
    }
}

}  // namespace lumi
