/*
 * Shows challenges one at a time on a card that slides in, and holds back requests that come too
 * early. A request from the signal reaches showChallenge(), which shows it, queues its index or
 * drops it; showing leads on to claim(), which also starts the timer for close(). The end of the
 * slide-out frees the slot and moves on to the next queued index. showing_ covers this view's own
 * card, holdsSlot_ its claim on the shared slot, and listening_ a pending wait for that slot.
 */
#include "lobby/view/challenges/ChallengeSlideInView.h"

#include <algorithm>

#include "core/record/FunctionValue.h"
#include "core/record/Coercion.h"
#include "platform/clock/DelayedCall.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/CountedSignal.h"
#include "core/signals/ShowChallengeProgressSignal.h"
#include "lobby/ui/controls/ChallengeDisplayContainer.h"
#include "lobby/view/challenges/ChallengeViewSupport.h"
#include "lobby/util/RewardClaim.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Label.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/layout/AssetMediator.h"
#include "server/dataModel/Challenge.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"

namespace lumi {
namespace {

constexpr const char* kOnShow = "OnSimpleShow";
constexpr const char* kOnHide = "OnSimpleHide";
constexpr const char* kPrizeAwarded = "OnPrizeAwarded";

}  // namespace

ChallengeSlideInView::ChallengeSlideInView() {
    setName(SCREEN_NAME);
    setLayoutName(LAYOUT_NAME);
    _showActivity = false;
}

void ChallengeSlideInView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    injector_ = in.shared_from_this();
    // With neither binding slot_ stays null, and showChallenge() then shows without claiming or
    // waiting for a slot.
    if (!in.fill(slot_, "SlideInAvailableSignal")) {
        std::shared_ptr<BaseSignal> plain;
        in.fill(plain, "SlideInAvailableSignal");
        slot_ = std::dynamic_pointer_cast<CountedSignal>(plain);
    }
    showChallengeProgress_ = challengeView::namedSignal<ShowChallengeProgressSignal>(in, "ShowChallengeProgressSignal");
    in.fill(players_);
    in.fill(player_);
    in.fill(viral_);
}

std::weak_ptr<ChallengeSlideInView> ChallengeSlideInView::weakSelf() {
    return std::dynamic_pointer_cast<ChallengeSlideInView>(sharedFromThis());
}

void ChallengeSlideInView::registerResources(const std::shared_ptr<ResourceBundle>&) { registerBundle(CARDS_BUNDLE); }

void ChallengeSlideInView::layoutComplete() {
    card_ = challengeView::find<ChallengeDisplayContainer>(*this, "SlideMission");
    if (card_) {
        if (auto in = injector_.lock()) in->injectInto(*card_);
        card_->setAssetMediator(assetMediator());
    }
    if (!showChallengeProgress_) return;
    auto self = weakSelf();
    addNamedSignal(*showChallengeProgress_, ListenerManager::signalListener([self](const ValueList& values) {
                       // A missing or non-numeric index becomes -1, which showChallenge() finds
                       // outside the list, so only done runs.
                       const int index = values.empty() || !values[0].isNumber() ? -1 : Coercion::toInt32(values[0]);
                       std::function<void()> done;
                       if (values.size() > 1) {
                           if (auto fn = values[1].asHost<FunctionValue>()) done = [fn] { fn->call({}); };
                       }
                       if (auto view = self.lock()) view->showChallenge(index, done);
                       else if (done) done();
                   }),
                   "ShowChallengeProgressSignal");
}

void ChallengeSlideInView::wait(int index) {
    if (std::find(waiting_.begin(), waiting_.end(), index) == waiting_.end()) waiting_.push_back(index);
}

void ChallengeSlideInView::showChallenge(int index, std::function<void()> done) {
    // The conditional yields a temporary copy of the list, kept alive by the reference; without a
    // player it is empty and no index is valid.
    const auto& challenges = player_ ? player_->dailyChallenges : std::vector<std::shared_ptr<Challenge>>{};
    const bool inList = index >= 0 && static_cast<std::size_t>(index) < challenges.size() && challenges[index];
    if (inList && !removed()) {
        const auto challenge = challenges[index];
        // Tested before the slot, which this view itself may hold: close() takes up these indexes,
        // so no slot listener is needed.
        if (showing_) {
            wait(index);
        } else if (slot_ && slot_->remaining() > 0) {
            wait(index);
            listenForSlot();
        } else if (!challenge->isComplete() || challenge->reward) {
            // A completed challenge without a reward never gets here and is dropped, not queued.
            showing_ = true;
            setVisible(true);
            if (slot_) slot_->setThreshold(slot_->threshold() + 1);
            // Remembers whether a claim was really made, so that only then is the slot given back.
            holdsSlot_ = slot_ != nullptr;
            if (card_) {
                card_->initFromChallenge(challenge);
                if (auto prize = card_->chipAmountContainer()) prize->setVisible(challenge->isComplete());
                if (auto meter = card_->meterContainer()) meter->setVisible(!challenge->isComplete());
            }
            // New wins over complete: a challenge that is both gets the new title and the sound.
            if (challenge->isNew()) {
                setTitle(NEW_TITLE);
                if (localSoundManager()) localSoundManager()->playSoundFromList(NEW_SOUND);
            } else {
                setTitle(challenge->isComplete() ? COMPLETE_TITLE : PROGRESS_TITLE);
            }
            challengeView::replay(*this, kOnHide, kOnShow);
            // Needed for unfinished challenges too, since claim() also starts the closing timer.
            claim();
        }
    }
    if (done) done();
}

void ChallengeSlideInView::listenForSlot() {
    // One listener serves the whole queue. If 2 and then 0 arrive while the slot is taken, the
    // queue is [2, 0]: the dispatch brings up 2, and close() later brings up 0.
    if (listening_ || !slot_) return;
    listening_ = true;
    auto self = weakSelf();
    addOnceSignal(*slot_, ListenerManager::signalListener([self](const ValueList&) {
                      auto view = self.lock();
                      if (!view) return;
                      view->listening_ = false;
                      view->showNextWaiting();
                  }),
                  "SlideInAvailableSignal");
}

void ChallengeSlideInView::showNextWaiting() {
    // On the next frame: the dispatch that frees the slot resets it when it ends, so a claim
    // made inside it would be lost; by then another slide-in may have taken it.
    const auto& scheduler = viewProcessManager();
    if (!scheduler) return;
    auto self = weakSelf();
    scheduler->delayCallFrames(
        [self] {
            auto view = self.lock();
            // More than one call may be pending for the same frame; once the first has shown a
            // card, the others stop here.
            if (!view || view->removed() || view->showing_ || view->waiting_.empty()) return;
            const int next = view->waiting_.front();
            // Removed before the call because wait() skips an index already queued. If the slot is
            // taken again, 2 from [2, 0] goes to the back, giving [0, 2].
            view->waiting_.pop_front();
            view->showChallenge(next);
        },
        0);
}

void ChallengeSlideInView::claim() {
    const auto challenge = card_ ? card_->challenge() : nullptr;
    if (challenge && challenge->reward) {
        auto reward = challenge->reward;
        auto self = weakSelf();
        // Booked on the answer, also when the HUD is gone by then; a refusal books 0 and the
        // reward stays out of the inbox.
        RewardClaim(players_, player_, viral_).bookOnAnswer({reward}, [self](double) {
            auto view = self.lock();
            if (!view || view->removed()) return;
            // Stops only an earlier run of itself, so the slide-in animation is left alone.
            challengeView::replay(*view, kPrizeAwarded, kPrizeAwarded);
        });
    }
    const auto& scheduler = viewProcessManager();
    if (!scheduler) return;
    auto self = weakSelf();
    closeCall_ = scheduler->delayCall(
        [self] {
            if (auto view = self.lock(); view && !view->removed()) view->close();
        },
        SHOW_TIME);
}

void ChallengeSlideInView::setTitle(const char* title) {
    if (auto label = challengeView::find<ui::Label>(*this, "TitleLabel")) label->setText(title);
}

void ChallengeSlideInView::close() {
    auto self = weakSelf();
    // showing_ stays true until the slide-out completes, so requests arriving meanwhile are
    // queued.
    challengeView::replay(*this, kOnShow, kOnHide, [self] {
        auto view = self.lock();
        if (!view || view->removed()) return;
        view->setVisible(false);
        view->showing_ = false;
        const bool held = view->holdsSlot_;
        // Cleared before the dispatch, so a removal set off by a listener cannot give the slot
        // back twice.
        view->holdsSlot_ = false;
        if (held && view->slot_) view->slot_->dispatch();
        if (!view->waiting_.empty()) view->showNextWaiting();
    });
}

void ChallengeSlideInView::removeFromStage() {
    // Its animations end without their completions, and the slot is free for the next screen.
    if (const auto& scheduler = viewProcessManager()) scheduler->completeAllTweens(true);
    // Emptied before the dispatch below, so a listener of this view still waiting for the slot
    // finds nothing to show.
    waiting_.clear();
    showing_ = false;
    // Covers removal while a card is up or sliding out; after a finished close() the flag is
    // already false and nothing is dispatched.
    if (holdsSlot_ && slot_) {
        holdsSlot_ = false;
        slot_->dispatch();
    }
    closeCall_.reset();
}

}  // namespace lumi
