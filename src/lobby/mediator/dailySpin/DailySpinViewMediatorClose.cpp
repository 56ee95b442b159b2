/*
 * Ends a showing: close() stops what is still timed, claims the reward and plays OnHide, then
 * hidden() hides the screen, may queue the super wheel and calls finish(), which gives the pop-up
 * queue its turn back. closing_ lets one close run per showing, and the claim moves answer_ out,
 * so the same answer is not claimed twice. The super wheel entry has to be inserted before
 * finish(), because the queue may move on as soon as done runs.
 */
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "lobby/mediator/dailySpin/DailySpinViewMediator.h"
#include "lobby/util/RewardClaim.h"
#include "lobby/view/dailySpin/DailySpinView.h"
#include "platform/ui/Button.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/PrizeWheelPendingReward.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"

namespace lumi {

void DailySpinViewMediator::close() {
    auto screen = view();
    if (!screen || !showing_ || closing_) return;
    // Set first: from here on startSequence and a second close, whether from the button or the
    // delayed call, return at once.
    closing_ = true;
    const auto button = screen->closeButton();
    if (button) button->setIsEnabled(false);
    if (const auto& local = screen->viewProcessManager()) {
        local->removeByName(AUTO_CLOSE);
        local->removeByName(SEQUENCE_START);
        // The wheel stands at its final angle and the day shows its award, without the steps
        // that would have followed.
        for (const char* tracked : {"OnShow", DailySpinView::SPIN, DailySpinView::ON_AWARD, "ShowDaysAward"}) {
            local->completeTween(tracked);
        }
    }
    stopTicks();
    stageTouch_.disconnect();
    countComplete_.disconnect();
    spinComplete_.disconnect();
    screen->playSound("HourlyBonus");
    if (answer_) claim();
    screen->playSound("OnCollect");
    screen->fadeOutMusic(1);
    setInteractive(false);
    playTracked("OnHide", nullptr, &DailySpinViewMediator::hidden);
}

void DailySpinViewMediator::claim() {
    auto screen = view();
    if (!screen || !answer_) return;
    const std::shared_ptr<PrizeWheelPendingReward> reward = std::move(answer_);
    answer_.reset();
    started_ = false;
    starts_.clear();
    // Jumps to the full reward, so a count that was cut short still ends on the right number.
    if (auto total = screen->totalBonusLabel()) total->force(reward->rewardChips());
    const auto button = screen->closeButton();
    const Point start = button ? RewardClaim::centreOf(*button) : Point{0, 0};
    if (player_) player_->lastPrizeWheelReward = Date{now()};
    RewardClaim(players_, player_, viral_).flyToHud({reward}, start);
}

void DailySpinViewMediator::hidden() {
    auto screen = view();
    if (screen) screen->setVisible(false);
    const auto settings = specs_ ? specs_->getSpecAs<GameSettings>("GameSettings", 1) : nullptr;
    // Without settings the level of a default-constructed GameSettings applies. A player exactly
    // at that level gets the offer too.
    const int32_t level = settings ? settings->showSuperWheelAfterDailyLevel : GameSettings().showSuperWheelAfterDailyLevel;
    if (player_ && player_->level() >= level && popupQueue()) {
        popupQueue()->insertAfter(SUPER_WHEEL_POPUP, [signal = superWheelSignal_](PopupQueue::Done done) {
            // Without the super wheel's signal nothing would close the entry.
            if (!signal) {
                done();
                return;
            }
            signal->dispatch(ValueList{FunctionValue::ofAction(std::move(done))});
        });
    }
    finish();
}

void DailySpinViewMediator::finish() {
    showing_ = false;
    closing_ = false;
    // Emptied before the call, so a callback that opens the next showing can store its own, and a
    // second finish() calls nothing.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done();
}

}  // namespace lumi
