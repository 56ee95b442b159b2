/*
 * Turns level-up requests into a single banner at a time. A request is shown at once, or parked in
 * the waiting list while a banner is up or the shared slot is held. Showing a batch takes the
 * slot, sends the claim and starts a timer; the timer leads to the slide-out, whose end hides the
 * view, gives the slot back and starts the next parked batch. Delayed steps and signal listeners
 * hold the controller weakly, so they do nothing once it is gone.
 */
#include "lobby/mediator/levelUp/SimpleLevelUpMediator.h"

#include <algorithm>
#include <utility>

#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IViralService.h"
#include "core/signals/CountedSignal.h"
#include "core/signals/ShowLevelUpSignal.h"
#include "core/signals/ShowMultiLevelUpSignal.h"
#include "lobby/util/RewardClaim.h"
#include "lobby/view/levelUp/SimpleLevelUpView.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "platform/value/Array.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"

namespace lumi {
namespace {

SimpleLevelUpMediator::Award awardOf(const Value& value) { return value.asHost<LevelUpPendingAward>(); }

// The awards a request carries: one record, or a list of them; anything else is left out.
SimpleLevelUpMediator::Batch batchOf(const Value& value) {
    SimpleLevelUpMediator::Batch batch;
    if (const auto list = value.asArray()) {
        for (const Value& entry : list->dense) {
            if (auto award = awardOf(entry)) batch.push_back(std::move(award));
        }
    } else if (auto award = awardOf(value)) {
        batch.push_back(std::move(award));
    }
    return batch;
}

// Awards are matched by creation time, not by pointer, so the same award arriving in a second
// record is still recognised. Times of 1000 and 1000 match, 1000 and a missing time do not, and
// two missing times do.
bool sameTime(const SimpleLevelUpMediator::Award& a, const SimpleLevelUpMediator::Award& b) {
    return a->created.has_value() == b->created.has_value() && (!a->created || a->created->ms == b->created->ms);
}

bool holds(const SimpleLevelUpMediator::Batch& batch, const SimpleLevelUpMediator::Award& award) {
    return std::any_of(batch.begin(), batch.end(), [&](const auto& other) { return sameTime(other, award); });
}

}  // namespace

// The slot signal is shared and can outlive this controller, so the listener is taken off it here.
SimpleLevelUpMediator::~SimpleLevelUpMediator() { slotListener_.disconnect(); }

void SimpleLevelUpMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    in.fill(player_);
    in.fill(players_);
    in.fill(viral_);
    in.fill(showSignal_, SHOW_SIGNAL);
    in.fill(showMultiSignal_, SHOW_MULTI_SIGNAL);
    in.fill(slot_, SLOT_SIGNAL);
}

std::shared_ptr<BaseLayoutView> SimpleLevelUpMediator::getView() {
    auto view = injectedView<SimpleLevelUpView>();
    view_ = view;
    return view;
}

// Wraps a step for later use. The weak reference neither keeps the controller alive nor lets the
// step run on a destroyed one.
std::function<void()> SimpleLevelUpMediator::whileAlive(void (SimpleLevelUpMediator::*step)()) {
    std::weak_ptr<BaseLayoutViewMediator> weak = shared_from_this();
    return [weak, step] {
        if (auto me = std::static_pointer_cast<SimpleLevelUpMediator>(weak.lock())) ((*me).*step)();
    };
}

void SimpleLevelUpMediator::layoutComplete() {
    auto screen = view();
    if (!screen) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = shared_from_this();
    auto listener = [weak](const ValueList& values) {
        // The callback is read from the back and the awards from the front, so a request with
        // fewer than two values counts as an empty batch.
        const auto done = values.empty() ? nullptr : values.back().asHost<FunctionValue>();
        auto finish = [done] {
            if (done) done->call({});
        };
        auto me = std::static_pointer_cast<SimpleLevelUpMediator>(weak.lock());
        // The callback still runs when the controller is gone, or the pop-up queue would keep
        // waiting for its turn.
        if (!me) return finish();
        me->request(values.size() > 1 ? batchOf(values.front()) : Batch{}, finish);
    };
    if (showSignal_) addNamedSignal(*showSignal_, ListenerManager::signalListener(listener), SHOW_SIGNAL);
    if (showMultiSignal_) addNamedSignal(*showMultiSignal_, ListenerManager::signalListener(listener), SHOW_MULTI_SIGNAL);
    screen->setVisible(false);
}

void SimpleLevelUpMediator::request(Batch batch, const std::function<void()>& done) {
    if (batch.empty()) {
        // Nothing to present (a request without a readable award).
    } else if (onScreen_) {
        wait(std::move(batch));
    } else if (slotHeld()) {
        wait(std::move(batch));
        listenToSlot();
    } else {
        show(std::move(batch));
    }
    // The slide-in never holds up the pop-up queue.
    if (done) done();
}

// Without a slot signal nothing counts as held, and batches wait only for this controller's own
// banner.
bool SimpleLevelUpMediator::slotHeld() const { return slot_ && slot_->remaining() > 0; }

// Drops awards that are in the current batch, on the banner or already parked: a batch of three
// with one on the banner is parked as two. A batch left empty is not parked, so no banner comes up
// without awards.
void SimpleLevelUpMediator::wait(Batch batch) {
    Batch kept;
    for (auto& award : batch) {
        if (holds(current_, award) || holds(shown_, award)) continue;
        if (std::any_of(waiting_.begin(), waiting_.end(), [&](const Batch& b) { return holds(b, award); })) continue;
        kept.push_back(std::move(award));
    }
    if (!kept.empty()) waiting_.push_back(std::move(kept));
}

void SimpleLevelUpMediator::listenToSlot() {
    // One listener is enough however many batches are parked, since woken() takes them from the
    // shared list.
    if (!slot_ || slotListener_.connected()) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = shared_from_this();
    slotListener_ = slot_->addOnce([weak](const ValueList&) {
        auto me = std::static_pointer_cast<SimpleLevelUpMediator>(weak.lock());
        if (!me) return;
        // The one-shot listener has fired; forgetting its connection lets listenToSlot() register
        // again.
        me->slotListener_ = Connection();
        auto screen = me->view();
        const auto& local = screen ? screen->viewProcessManager() : nullptr;
        // Not inside the release: the signal clears its threshold once its listeners ran.
        if (local) local->delayCall(me->whileAlive(&SimpleLevelUpMediator::woken), 0);
    });
}

void SimpleLevelUpMediator::woken() {
    if (onScreen_ || waiting_.empty()) return;
    // Another slide-in may have taken the slot between the release and this frame, so the wait
    // starts over with the batch still parked.
    if (slotHeld()) return listenToSlot();
    Batch next = std::move(waiting_.front());
    waiting_.pop_front();
    show(std::move(next));
}

void SimpleLevelUpMediator::show(Batch batch) {
    auto screen = view();
    if (!screen) return;
    // Claims the slot. holdsSlot_ records that one dispatch is owed for it, which release() pays.
    if (slot_) slot_->setThreshold(slot_->threshold() + 1);
    holdsSlot_ = true;
    onScreen_ = true;
    for (auto& award : batch) current_.push_back(std::move(award));
    shown_ = current_;
    const auto reward = screen->rewardText();
    if (reward) {
        reward->setDuration(COUNT_SECONDS);
        reward->force(0);
    }
    screen->setVisible(true);
    screen->playSound("LevelUp");
    const auto& local = screen->viewProcessManager();
    if (auto played = screen->playAnimation("OnShow"); played && local) {
        local->completeTween("OnShow");
        local->addTween("OnShow", played);
    }
    // Summed while current_ still holds the awards; it is emptied below when the claim goes out.
    chips_ = RewardClaim::chipsOf(RewardClaim::Rewards(current_.begin(), current_.end()));
    if (reward) {
        reward->setDuration(0);
        reward->setValue(chips_);
    }
    // The claim pauses player-data refreshes until its answer books the chips.
    if (!current_.empty()) {
        RewardClaim::Rewards claimed(current_.begin(), current_.end());
        current_.clear();
        RewardClaim(players_, player_, viral_).bookOnAnswer(std::move(claimed));
    }
    // The timer has a name so that onRemoveFromStage() can cancel it.
    if (local) local->delayCallNamed(whileAlive(&SimpleLevelUpMediator::slideOut), SHOW_SECONDS, SLIDE_OUT);
}

void SimpleLevelUpMediator::slideOut() {
    auto screen = view();
    if (!screen) return;
    const auto& local = screen->viewProcessManager();
    // A slide-in still running would move the banner against the slide-out.
    if (local) local->killTween("OnShow");
    auto played = screen->playAnimation("OnHide");
    // With no animation or no process manager to run it, the end step is called directly;
    // otherwise onScreen_ and the slot would stay taken and parked batches would never show.
    if (!played || !local) return slidOut();
    auto step = whileAlive(&SimpleLevelUpMediator::slidOut);
    played->setCallback(TweenEvent::Complete, [step](Animation&, const ValueList&) { step(); });
    local->completeTween("OnHide");
    local->addTween("OnHide", played);
}

void SimpleLevelUpMediator::slidOut() {
    if (auto screen = view()) screen->setVisible(false);
    // The state is reset before the release, because listeners of the dispatch can run inside it
    // and must find this banner gone.
    onScreen_ = false;
    shown_.clear();
    release();
    if (waiting_.empty()) return;
    // A slide-in that took the slot inside the release shows first.
    if (slotHeld()) return listenToSlot();
    Batch next = std::move(waiting_.front());
    waiting_.pop_front();
    show(std::move(next));
}

void SimpleLevelUpMediator::release() {
    if (!holdsSlot_) return;
    // Cleared before the dispatch, so a nested call cannot release the same claim twice.
    holdsSlot_ = false;
    if (slot_) slot_->dispatch();
}

// Undoes everything pending: first the listener and the timer, then the tweens, then the lists.
// The slot is released last, when nothing is left here that the release could bring back on
// screen.
void SimpleLevelUpMediator::onRemoveFromStage() {
    slotListener_.disconnect();
    if (auto screen = view()) {
        if (const auto& local = screen->viewProcessManager()) {
            local->removeByName(SLIDE_OUT);
            // Every tween at its end, without the steps that would have followed.
            local->completeAllTweens(true);
        }
    }
    onScreen_ = false;
    waiting_.clear();
    current_.clear();
    shown_.clear();
    release();
}

}  // namespace lumi
