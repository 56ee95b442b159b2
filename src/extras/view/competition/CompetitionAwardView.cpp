/*
 * Shows batches of rewards as a timed slide-in and claims them as soon as they appear. onShow
 * either queues a batch or shows it; close hides it, frees the shared slot and lets showNext pass
 * the next batch back to onShow. The slot signal is shared with other slide-ins, and holdsSlot_
 * records that this view owes it one dispatch. Delayed and signal callbacks hold the view weakly,
 * so none of them keeps it alive.
 */
#include "extras/view/competition/CompetitionAwardView.h"

#include <algorithm>
#include <cmath>

#include "core/schedule/MiniProcessManager.h"
#include "core/service/IViralService.h"
#include "core/signals/CountedSignal.h"
#include "lobby/view/challenges/ChallengeViewSupport.h"
#include "platform/clock/DelayedCall.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/CompetitionPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"

namespace lumi {
namespace {

constexpr const char* kOnShow = "OnShow";
constexpr const char* kOnHide = "OnHide";

// The one instance on stage. It is cleared on leaving the stage as well as on destruction, so a
// successor can be built while the old view is still referenced.
CompetitionAwardView* live = nullptr;

// A payout that is NaN or infinite counts as 0, so one bad reward cannot spoil the sum.
double payoutOf(const CompetitionPendingReward& reward) { return std::isfinite(reward.payout) ? reward.payout : 0; }

// Rewards match by creation time alone; one without a creation time matches nothing and is never
// dropped as a duplicate.
bool sameCreated(const CompetitionPendingReward& a, const CompetitionPendingReward& b) {
    return a.created && b.created && a.created->ms == b.created->ms;
}

}  // namespace

CompetitionAwardView::CompetitionAwardView() {
    if (live) throw Error(SINGLETON_ERROR, 0, "Error");
    live = this;
    setName(NAME);
    setLayoutName(LAYOUT);
    _showActivity = false;
}

CompetitionAwardView::~CompetitionAwardView() {
    if (live == this) live = nullptr;
}

std::weak_ptr<CompetitionAwardView> CompetitionAwardView::weakSelf() {
    return std::dynamic_pointer_cast<CompetitionAwardView>(sharedFromThis());
}

void CompetitionAwardView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    // The signal may be bound under its counted type or its base type. If neither yields a counted
    // signal, slot_ stays null and batches show without waiting for other slide-ins.
    if (!in.fill(slot_, "SlideInAvailableSignal")) {
        std::shared_ptr<BaseSignal> plain;
        in.fill(plain, "SlideInAvailableSignal");
        slot_ = std::dynamic_pointer_cast<CountedSignal>(plain);
    }
    in.fill(players_);
    in.fill(player_);
    in.fill(viral_);
}

void CompetitionAwardView::layoutComplete() {
    reward_ = getOdometer("Reward", true);
    if (reward_) {
        reward_->setDuration(1);
        reward_->force(0);
    }
}

void CompetitionAwardView::hidePopup() { setVisible(false); }

// Keeps only rewards not yet waiting in pending_, in an earlier batch or in this one. If 200 is
// already queued, a batch created at 100, 100 and 200 adds a single 100. A batch with nothing new
// adds no entry.
void CompetitionAwardView::queueBatch(const Rewards& rewards) {
    Rewards kept;
    for (const auto& reward : rewards) {
        if (!reward) continue;
        auto waits = [&](const Rewards& list) {
            return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r && sameCreated(*r, *reward); });
        };
        bool known = waits(pending_) || waits(kept);
        for (const auto& batch : queue_) known = known || waits(batch);
        if (!known) kept.push_back(reward);
    }
    if (!kept.empty()) queue_.push_back(std::move(kept));
}

void CompetitionAwardView::onShow(Rewards rewards, std::function<void()> onComplete) {
    if (showing_) {
        queueBatch(rewards);
    } else if (slot_ && slot_->remaining() > 0) {
        queueBatch(rewards);
        listenForSlot();
    } else {
        for (auto& reward : rewards)
            if (reward) pending_.push_back(std::move(reward));
        double sum = 0;
        for (const auto& reward : pending_) sum += payoutOf(*reward);
        // A batch worth nothing is still claimed and leaves the inbox, but without a slide-in.
        if (sum > 0) {
            // Raising the threshold by one takes the slot; the dispatch in close or
            // removeFromStage gives it back.
            if (slot_) slot_->setThreshold(slot_->threshold() + 1);
            holdsSlot_ = slot_ != nullptr;
            showing_ = true;
            if (reward_) reward_->force(0);
            setVisible(true);
            challengeView::replay(*this, kOnHide, kOnShow);
            if (reward_) {
                reward_->setDuration(0);
                reward_->force(sum);
            }
            claim(sum);
            if (const auto& scheduler = viewProcessManager()) {
                auto self = weakSelf();
                closeCall_ = scheduler->delayCall(
                    [self] {
                        if (auto view = self.lock(); view && !view->removed()) view->close();
                    },
                    SHOW_SECONDS);
            }
        } else {
            claim(0);
        }
    }
    if (onComplete) onComplete();
}

void CompetitionAwardView::listenForSlot() {
    // One listener serves all waiting batches; the flag falls when it fires, so a later wait can
    // register again.
    if (listening_ || !slot_) return;
    listening_ = true;
    auto self = weakSelf();
    addOnceSignal(*slot_, ListenerManager::signalListener([self](const ValueList&) {
                      auto view = self.lock();
                      if (!view) return;
                      view->listening_ = false;
                      view->showNext();
                  }),
                  NEXT_AWARD);
}

// Player updates are held off from here until the answer, and each early return must switch them
// on again. The sum is added to the chips only when the request succeeds.
void CompetitionAwardView::claim(double sum) {
    if (players_) players_->setDisablePlayerUpdate(true);
    if (pending_.empty()) {
        if (players_) players_->setDisablePlayerUpdate(false);
        return;
    }
    std::vector<std::shared_ptr<PendingReward>> claimed(pending_.begin(), pending_.end());
    // Emptied before the request goes out, so that a further claim cannot send the same rewards
    // again.
    pending_.clear();
    if (player_) {
        for (const auto& reward : claimed) player_->removePendingReward(reward);
    }
    if (!viral_) {
        if (players_) players_->setDisablePlayerUpdate(false);
        return;
    }
    // The answer books the chips even when the lobby has gone by then; it touches no control.
    std::weak_ptr<IPlayerService> players = players_;
    std::weak_ptr<VTGSlotsPlayerModel> player = player_;
    viral_->acceptPendingRewards(
        claimed,
        [players, player, sum](const ValueList&) {
            if (auto service = players.lock()) service->setDisablePlayerUpdate(false);
            if (auto model = player.lock()) model->setChips(model->chips() + sum);
        },
        [players](const ValueList&) {
            if (auto service = players.lock()) service->setDisablePlayerUpdate(false);
        });
}

void CompetitionAwardView::close() {
    closeCall_.reset();
    auto self = weakSelf();
    challengeView::replay(*this, kOnShow, kOnHide, [self] {
        auto view = self.lock();
        if (!view || view->removed()) return;
        view->setVisible(false);
        view->showing_ = false;
        const bool held = view->holdsSlot_;
        // Cleared before the dispatch, so that leaving the stage during it does not free the slot
        // a second time.
        view->holdsSlot_ = false;
        if (held && view->slot_) view->slot_->dispatch();
        view->showNext();
    });
}

void CompetitionAwardView::showNext() {
    // On the next frame: the dispatch that frees the slot clears it when it ends, so a claim of
    // the slot made inside it would be lost; by then another slide-in may have taken it.
    const auto& scheduler = viewProcessManager();
    if (!scheduler) return;
    auto self = weakSelf();
    scheduler->delayCallFrames(
        [self] {
            auto view = self.lock();
            if (!view || view->removed() || view->showing_ || view->queue_.empty()) return;
            // Taken off the queue before onShow: if the slot is taken again, queueBatch must not
            // find these rewards already waiting. They then go to the back of the queue.
            Rewards next = std::move(view->queue_.front());
            view->queue_.pop_front();
            view->onShow(std::move(next));
        },
        0);
}

void CompetitionAwardView::removeFromStage() {
    // Its animations end without their completions, and the slot is free for the next screen.
    if (const auto& scheduler = viewProcessManager()) scheduler->completeAllTweens(true);
    queue_.clear();
    showing_ = false;
    closeCall_.reset();
    // Only a view that holds the slot may dispatch; one that was merely waiting would free
    // somebody else's.
    if (holdsSlot_ && slot_) {
        holdsSlot_ = false;
        slot_->dispatch();
    }
    if (live == this) live = nullptr;
    BaseLayoutView::removeFromStage();
}

}  // namespace lumi
