/*
 * Turns the wheel to the wedge the reward already names, then claims the reward and frees the
 * screen for another purchase. The spin only displays a result that is settled beforehand, so a
 * missing wheel or an unusable wedge index changes what is seen and not whether the grant follows.
 * Control passes from the spin tween to the award, the flight of the reward, the refresh of player
 * data and, after a short delay, the buttons.
 */
#include <algorithm>
#include <numbers>
#include <string>

#include "core/error/IClientErrorReporter.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "lobby/util/RewardClaim.h"
#include "lobby/util/wheel.h"
#include "lobby/view/superWheel/SuperWheelView.h"
#include "platform/display/DisplayObject.h"
#include "platform/event/Event.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "server/dataModel/GameReference.h"
#include "server/dataModel/SuperWheelPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"

namespace lumi {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// Both the stored and the current angle go through this reading, so they are compared on the same
// scale as the wedge starts.
double readingOf(const DisplayObject& wheel) { return wheelReading(wheel.rotation()); }

}  // namespace

int SuperWheelView::sliceIndex(const std::vector<double>& starts, double angle) { return wheelSlice(starts, angle); }

void SuperWheelView::spin() {
    const auto& local = viewProcessManager();
    const auto wheel = wheelControl();
    // The tween's name is the guard against a second spin; it is registered under SPIN at the end
    // of this method.
    if (!local || local->hasAnimation(SPIN)) return;
    starts_.clear();
    double target = 0;
    const std::size_t n = reward_ ? reward_->wedgeValues.size() : 0;
    const int32_t index = reward_ ? reward_->wedgeIndex : 0;
    if (n > 0 && index >= 0 && static_cast<std::size_t>(index) < n) {
        // Wedges are equal parts of a turn in radians. With 8 wedges the starts are 0, pi/4, pi/2
        // and so on, and wedgeIndex 3 gives the target 3 * pi/4, about 2.356.
        for (std::size_t k = 0; k < n; ++k) starts_.push_back(static_cast<double>(k) * kTurn / static_cast<double>(n));
        target = index * kTurn / static_cast<double>(n);
    } else if (errors_) {
        // No angle to aim at: the wheel turns to 0 in silence and the reward is granted as
        // the server booked it.
        errors_->reportClientError(BAD_REWARD_ERROR,
                                   "wedgeIndex " + std::to_string(index) + " of " + std::to_string(n) + " wedges",
                                   "SuperWheelView.spin", std::nullopt, Value::null());
    }
    playAnimation("OnStartSpin");
    // With no wheel to turn, the award follows at once and the reward is still granted.
    if (!wheel) {
        spinEnded();
        return;
    }
    // Taken before the listener starts, so the first frame is compared with where the wheel stands
    // now and not with the end of an earlier spin.
    lastAngle_ = readingOf(*wheel);
    wheelFrame_.disconnect();
    if (!starts_.empty()) {
        wheelFrame_ = wheel->addEventListener(Event::ENTER_FRAME,
                                              [step = whileAlive(&SuperWheelView::onWheelFrame)](Event&) { step(); });
    }
    TweenVars to;
    // The qualifier is needed because the local variable wheel hides the function of that name.
    to.set("rotation", lumi::wheel(wheel->rotation(), false, SPIN_LOOPS, target));
    to.owner = sharedFromThis();
    to.on(TweenEvent::Complete, [step = whileAlive(&SuperWheelView::spinEnded)](Animation&, const ValueList&) {
        step();
    });
    local->addTween(SPIN, TweenClock::global().to(wheel, SPIN_SECONDS, std::move(to)));
}

void SuperWheelView::onWheelFrame() {
    const auto wheel = wheelControl();
    if (!wheel) return;
    const double angle = readingOf(*wheel);
    // The sound plays when the reading enters another wedge, once per frame even if several were
    // passed. With 8 wedges, going from 0.7 to 0.8 crosses the start at 0.785, so the count goes
    // from 1 to 2 and a tick is heard.
    if (sliceIndex(starts_, lastAngle_) != sliceIndex(starts_, angle)) playSound("OnPegTick");
    lastAngle_ = angle;
}

void SuperWheelView::stopTicks() { wheelFrame_.disconnect(); }

void SuperWheelView::spinEnded() {
    stopTicks();
    playSound("OnWheelStop");
    playSound("Applause");
    playAnimation("OnAward");
    grant();
}

void SuperWheelView::grant() {
    // With nothing to claim, the buttons still have to come back.
    if (!reward_) {
        readyAgain();
        return;
    }
    // The reward leaves the member before the flight begins, so another call of grant finds none
    // and cannot claim it twice.
    const std::shared_ptr<SuperWheelPendingReward> reward = std::move(reward_);
    reward_.reset();
    const auto background = wheelBackground();
    // The flight starts at the element's origin, where its skeleton is drawn from.
    const Point start = background ? background->localToGlobal(Point{0, 0}) : Point{0, 0};
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    // If the screen is gone when the flight ends, landed does not run.
    RewardClaim(playerService_, slotsPlayerModel_, viral_).flyToHud({reward}, start, [weak] {
        if (auto self = std::static_pointer_cast<SuperWheelView>(weak.lock())) self->landed();
    });
}

void SuperWheelView::landed() {
    if (playerDataCommandSignal_) playerDataCommandSignal_->dispatch();
    const auto& game = slotsPlayerModel_ ? slotsPlayerModel_->inGame : nullptr;
    if (game && game->gameSpecClass == GameReference::TABLE_SPEC && getTableCommand_) {
        // The table's balance is fetched again, quietly: its poll is kept out of the log.
        getTableCommand_->setSupressLog(true);
        getTableCommand_->dispatch();
    }
    if (const auto& local = viewProcessManager()) {
        // The buttons return after half a second, through the screen's scheduler; without one they
        // return at once.
        local->delayCallNamed(whileAlive(&SuperWheelView::readyAgain), READY_AGAIN_SECONDS, READY_AGAIN);
    } else {
        readyAgain();
    }
}

void SuperWheelView::readyAgain() {
    // Undoes the lock set at the purchase click and brings back the buttons that were hidden for
    // the spin.
    setButtonsEnabled(true);
    killTweens({"HideButtons", "ShowButtons", "GrowWheel"});
    playTracked("ShowButtons");
}

}  // namespace lumi
