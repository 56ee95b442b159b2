// A win's award sequence (tiles and multiplier steps), its end, the big-win frame, the end of
// the win's count-up, and the checks after every play.

#include <cmath>

#include "core/controller/IStatsController.h"
#include "core/error/ErrorReporting.h"
#include "core/model/DelayedEventsModel.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PopupQueue.h"
#include "extras/ui/controls/BrimblePrizeDisplayObjectContainer.h"
#include "extras/view/brimble/BrimbleTemplateView.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/dataModel/bonus/PickGamePrize.h"
#include "slots/dataModel/slots/BrimbleMachineState.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"

namespace lumi {
namespace {

// Walks the prizes of a won play one by one and then settles the play. awardPrize hands each
// animation a callback that starts the next index, so the order comes from callbacks and not from
// a loop. Past the last prize the bonus goes to the win meter and the state becomes AWARD. The end
// of the count-up, or its absence, then runs the checks after a play and moves on to IDLE or
// TOURNAMENT_END. The loss path shares those checks, and lastResponse_ has to stay set for the
// whole sequence.
constexpr const char* kTournamentEnded = "TOURNAMENT_ENDED";
constexpr const char* kUpgrade = "UPGRADE";
// Stands in when the machine's spec gives a big-win threshold of 0.
constexpr int32_t kDefaultBigWinThreshold = 10;

}  // namespace

// --- The sequence ---

void BrimbleTemplateView::processAwards() {
    // Untracked, its targets found anywhere below the screen.
    playWithDone("OnWin", whileAlive([](BrimbleTemplateView& v) { v.startAward(); }), nullptr, true);
}

void BrimbleTemplateView::startAward() {
    if (const auto& sounds = localSoundManager()) sounds->fadeOutMusic(MUSIC_FADE_TIME);
    awardPrize(0);
}

// Plays the prize at this index and passes on a callback for index + 1. An empty award list goes
// straight to onPlaySequenceComplete.
void BrimbleTemplateView::awardPrize(std::size_t index) {
    if (windowScheduler_) {
        // Both names are used again by the steps below, so a step still running under either is
        // brought to its end first.
        windowScheduler_->completeTween("AwardMultiplier");
        windowScheduler_->completeTween("AwardPrize");
    }
    if (index >= awards_.size()) return onPlaySequenceComplete();
    const auto& prize = awards_[index];
    auto next = whileAlive([index](BrimbleTemplateView& v) { v.awardPrize(index + 1); });
    // A null entry is skipped, not treated as the end of the list.
    if (!prize) return next();
    if (prize->type == kUpgrade) {
        if (const auto& sounds = localSoundManager()) sounds->playLoopSoundFromList("multiplierAlarm");
        // The closing animation of an earlier multiplier must not run against the opening one, so
        // it is killed before the start.
        if (windowScheduler_) {
            windowScheduler_->killTween("MultiplierEnd");
            windowScheduler_->completeTween("MultiplierStart");
        }
        playTracked("MultiplierStart", "MultiplierStart");
        std::weak_ptr<MiniSoundManager> sounds = localSoundManager();
        // The count takes whole steps from the smallest multiplier: from 2 to an amount of 5 it
        // plays 2, 3, 4 and 5. Only then does the looping alarm stop and the next prize begin.
        awardMultiplier(variableNumber("SmallestMultiplier"), prize->amount, [sounds, next] {
            if (auto manager = sounds.lock()) manager->stopSoundBySoundId("multiplierAlarm");
            next();
        });
        return;
    }
    // The amount names a tile, counted from 0.
    const double amount = prize->amount;
    // The negated comparison also turns away NaN. With 12 tiles 0 to 11 pass, while -1, 12 and 2.5
    // are refused before the cast to an index could go wrong.
    if (!(amount >= 0) || amount >= static_cast<double>(prizes_.size()) || std::trunc(amount) != amount) {
        reportOnce("award", "no prize tile " + std::to_string(amount) + " of " + std::to_string(prizes_.size()));
        // A prize without a tile is reported and passed over, so the sequence still reaches its
        // end.
        return next();
    }
    playTracked("AwardPrize", "AwardPrize", next, prizes_[static_cast<std::size_t>(amount)]);
}

// Plays one step of the count and calls itself with multiplier + 1 until the target is reached.
// The first step plays even when the target is already below it.
void BrimbleTemplateView::awardMultiplier(double multiplier, double target, std::function<void()> done) {
    const std::string text = BrimblePrizeDisplayObjectContainer::multiplierText(multiplier);
    // The context values are set before the animation starts. For the text "3" they hold "3X",
    // "multiplierHit_3X" and "voMultiplier_3X".
    setContextValue("multiplier", Value(multiplier));
    setContextValue("multiplierString", Value(text + "X"));
    setContextValue("multiplierHitSound", Value("multiplierHit_" + text + "X"));
    setContextValue("multiplerVO", Value("voMultiplier_" + text + "X"));
    setContextValue("BrimbleSkin",
                    Value(multiplier >= variableNumber("LightningChangeMultiplier") ? "Chain" : "Super"));
    playTracked("AwardMultiplier", "AwardMultiplier", whileAlive([multiplier, target, done](BrimbleTemplateView& v) {
                    if (v.windowScheduler_) v.windowScheduler_->completeTween("AwardMultiplier");
                    // The prize values change only when the step's animation is done, and the
                    // delay to the next step starts after that.
                    v.setPrizeValues(false, multiplier);
                    if (!v.windowScheduler_) return;
                    // Counting on only below the target ends every count: a target the steps
                    // cannot meet exactly stops at the first step past it.
                    v.windowScheduler_->delayCall(v.whileAlive([multiplier, target, done](BrimbleTemplateView& w) {
                                                      // With a target of 3.5 and a start at 1, the steps
                                                      // are 1, 2, 3 and 4; 4 is no longer below the
                                                      // target, so done runs.
                                                      if (multiplier < target) {
                                                          w.awardMultiplier(multiplier + 1, target, done);
                                                      } else {
                                                          done();
                                                      }
                                                  }),
                                                  v.variableNumber("PostMultiplierDelay"));
                }));
}

// Settles the win after the last prize. It needs lastResponse_, which onResponse sets before the
// win starts.
void BrimbleTemplateView::onPlaySequenceComplete() {
    auto& response = *lastResponse_;
    // The listener is renewed before the meter gets its new amount, so the end of this count
    // cannot be missed and an older listener cannot answer for it.
    bangupListener_.disconnect();
    bangupListener_ = listenerManager().addOnceListener(controls_->targetReachedSignal(), [weak = std::weak_ptr<BrimbleTemplateView>(self())](const ValueList&) {
        auto view = weak.lock();
        if (view && !view->tornDown()) view->onBangupComplete();
    });
    const double bonus = response.bonusPayout();
    const double shown = controls_->winMeterAmount();
    // Nothing to count: no count-up starts, and none would end the award.
    const bool counts = controls_->isBangingUp() || (std::isfinite(bonus) && bonus != 0);
    // The meter already shows the spin's payout from onWin: 50 shown and a bonus of 200 make 250.
    if (std::isfinite(bonus) && bonus != 0) controls_->setWinAmount(shown + bonus);
    if (player_) {
        // onWin held the bonus back from the balance outside a tournament; the full ending chips
        // are set here. In a tournament the bonus is the part of the payout that onWin left out.
        if (std::isfinite(response.endingChips)) player_->setTableBalance(response.endingChips);
        if (inTournament() && std::isfinite(bonus)) player_->setTournamentPayout(player_->tournamentPayout() + bonus);
    }
    if (windowScheduler_)
        windowScheduler_->delayCall(whileAlive([](BrimbleTemplateView& v) { v.showBigWin(); }),
                                    variableNumber("BigWinShowDelay"));
    // A state of another kind is ignored and the previous one kept.
    if (auto state = std::dynamic_pointer_cast<BrimbleMachineState>(response.machineState)) machineState_ = state;
    controls_->enableBetSpinControls();
    controls_->enableSpin();
    controls_->setHelpButtonEnabled(true);
    // AWARD has to be set before the direct call below, because onBangupComplete returns in any
    // other state.
    setState(AWARD);
    if (!counts) {
        bangupListener_.disconnect();
        onBangupComplete();
    }
}

void BrimbleTemplateView::showBigWin() {
    // The call comes after a delay. If the count-up has ended by then, the state has moved on and
    // no frame is shown.
    if (state() != AWARD || !lastResponse_ || !spec_) return;
    auto& response = *lastResponse_;
    const double threshold = spec_->bigWinThreshold == 0 ? kDefaultBigWinThreshold : spec_->bigWinThreshold;
    const double lineBet = response.wager > 0 ? response.wager : response.lineBet;
    // A line bet of 2, a bet multiplier of 5 and a threshold of 10 give a minimum of 100. A bonus
    // of exactly 100 qualifies.
    const double minimum = lineBet * spec_->betMultiplier * threshold;
    const double payout = response.bonusPayout();
    if (!(payout >= minimum)) return;
    // The super size is tested before the huge one. A factor of 1 or less switches its size off,
    // and a payout that meets neither is a plain big win.
    if (spec_->bigWinThresholdSuperX > 1 && payout >= minimum * spec_->bigWinThresholdSuperX) {
        payoutView_->setBigWinTypeSuper();
    } else if (spec_->bigWinThresholdHugeX > 1 && payout >= minimum * spec_->bigWinThresholdHugeX) {
        payoutView_->setBigWinTypeHuge();
    } else {
        payoutView_->setBigWinTypeBig();
    }
    if (payoutFinished_) {
        listenerManager().addOnceListener(*payoutFinished_, [weak = std::weak_ptr<BrimbleTemplateView>(self())](const ValueList&) {
            auto view = weak.lock();
            if (view && !view->tornDown()) view->playAnimation("OnBigWinComplete");
        });
    }
    if (!popups_) return;
    std::weak_ptr<SlotsTemplatePayoutFrameView> frame = payoutView_;
    // Copied, because requestPlay may drop the response before the pop-up gets its turn.
    const std::string signedData = response.ogRewardSignedData;
    popups_->enqueue("ShowBigWin", [frame, payout, signedData](PopupQueue::Done done) {
        auto view = frame.lock();
        // With the frame gone nobody else would call done, and the queue would wait on this entry.
        if (!view) return done();
        view->initPayoutFrameAndPlay(payout, true, false, 0, -1, false, "singleSpin", Value(signedData), done);
    });
}

void BrimbleTemplateView::onBangupComplete() {
    // A count that ends in any other state changes nothing.
    if (state() != AWARD) return;
    bangupListener_.disconnect();
    afterPlay();
    // The drain ends in fadeOnPlayAgain, which shows its animation only in IDLE; toNextState sets
    // the state at the end of this method.
    resetCharge(true);
    if (!inTournament()) offerAfterPlay();
    toNextState();
}

// --- After every play ---

void BrimbleTemplateView::afterPlay() {
    if (delayedEvents_) delayedEvents_->processDelayedEvents(DelayedEventsModel::ALL_FLAGS);
    checkPendingRewards();
    if (checkChallengeProgress_) checkChallengeProgress_->dispatch();
}

// Both callers come here only outside a tournament. The store, when the balance is short of a bet,
// is queued ahead of the promotions.
void BrimbleTemplateView::offerAfterPlay() {
    if (!canAffordPlay()) enqueueSignal("ShowStore", showStore_);
    if (popups_) {
        std::weak_ptr<IPromotionsService> promotions = promotions_;
        popups_->enqueue("PromotionsGameOver", [promotions](PopupQueue::Done done) {
            if (auto service = promotions.lock()) {
                service->showPromotionsWithGameType("game_over", true, done);
            } else {
                done();
            }
        });
    }
    checkFtueComplete();
}

void BrimbleTemplateView::toNextState() {
    if (inTournament() && bank_->state() == kTournamentEnded) {
        setState(TOURNAMENT_END);
        onTournamentEnded();
    } else {
        setState(IDLE);
    }
}

void BrimbleTemplateView::checkPendingRewards() {
    if (!player_ || !popups_ || !player_->pendingRewards) return;
    for (const auto& reward : *player_->pendingRewards) {
        auto award = std::dynamic_pointer_cast<LevelUpPendingAward>(reward);
        // Only level-up awards get a pop-up here; rewards of other kinds are passed over.
        if (!award) continue;
        std::weak_ptr<BaseSignal> levelUp = showLevelUp_;
        popups_->enqueue("ShowLevelUp", [levelUp, award](PopupQueue::Done done) {
            auto signal = levelUp.lock();
            // Until a level-up screen listens, nothing may hold the queue.
            if (!signal || signal->numListeners() == 0) return done();
            // The listener receives done as an action and has to run it to release the queue.
            signal->dispatch(Value(std::static_pointer_cast<HostObject>(award)), FunctionValue::ofAction(done));
        });
    }
}

void BrimbleTemplateView::checkFtueComplete() {
    if (player_ && player_->ftue && player_->hasFtueSpins) {
        if (!lastResponse_) return;
        const std::string machine = std::to_string(specId_);
        if (statsController_) {
            // The counter is copied, so the machine's id is set on the copy alone.
            Counter end = IStatsController::FUNNEL_PLAY_END;
            end.qualifier = machine;
            statsController_->event(end, lastResponse_->ftueSpinCount);
        }
        if (lastResponse_->ftueSpinsComplete) {
            controls_->showNonFtueContent();
            // Clearing the flag sends later calls to the other branch, so the end of these spins
            // is counted once.
            player_->hasFtueSpins = false;
            if (statsController_) {
                Counter done = IStatsController::FUNNEL_FTUE_SPINS_END;
                done.qualifier = machine;
                statsController_->event(done);
            }
        }
    } else {
        controls_->showNonFtueContent();
    }
}

}  // namespace lumi
