// The slot flow's intro, idle and paytable states and the checks idle runs.

#include <cmath>

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "core/controller/IStatsController.h"
#include "core/model/DelayedEventsModel.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

// Takes a slot machine screen through its intro, its resting state and its paytable. Entering the
// intro or idle wires that state's signals to handlers, which mostly ask the state machine for the
// next state or call doBetSpin. Entering idle also resets the control bar, queues reward pop-ups
// and, outside tournaments, schedules the store and promotion offers. Pop-ups pass through a
// shared queue, and each has to call its done function to let the queue move on. The handlers use
// controls_ directly, so it must be set before a state is entered.
constexpr const char* kTournamentEnded = "TOURNAMENT_ENDED";

// A pop-up's done function as the pop-up signals carry it.
Value doneValue(std::function<void()> done) {
    // The wrapper owns its copy of done, so the receiver may call it long after the dispatch has
    // returned. An empty done is accepted, and calling the wrapper then does nothing.
    return Value(std::make_shared<FunctionValue>([done = std::move(done)](std::span<const Value>) {
        if (done) done();
        return Value();
    }));
}

}  // namespace

// Until spec_ is set, the answer is no. A true result therefore also tells callers that spec_ may
// be dereferenced.
bool SlotsTemplateMediator::isTournament() const { return spec_ ? spec_->tournament : false; }

// Looks the free spins up by the view's spec id, or by gameId_ when there is no view. Without a
// bank nothing counts as pending.
bool SlotsTemplateMediator::freeSpinsPending() const {
    if (!bank_) return false;
    auto view = slotView();
    const int32_t specId = view ? view->specId() : gameId_;
    return bank_->getFreeSpins(specId)->spins > 0;
}

// Registers with the state's own listener manager instead of the mediator's, which ties the
// handler to that state. A null signal is skipped, so callers can pass optional ones such as
// showPaytable_.get() unchecked. The handler receives the mediator as an argument and so has no
// need to capture this.
void SlotsTemplateMediator::listenInState(VTGState& state, BaseSignal* signal,
                                          std::function<void(SlotsTemplateMediator&, const ValueList&)> handler) {
    if (!signal) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    state.listenerManager().addSignalListener(*signal, [weak, handler = std::move(handler)](const ValueList& values) {
        // The locked pointer keeps the mediator alive until the handler returns, even if the
        // handler takes the screen down.
        if (auto self = std::static_pointer_cast<SlotsTemplateMediator>(weak.lock())) handler(*self, values);
    });
}

// --- Intro ---

void SlotsTemplateMediator::doIntro() {
    // The machine already stands in "intro", so its entered handler runs from here.
    onIntroEntered();
}

// Listeners go in before view->doIntro(), so an intro that completes at once is still heard.
// Without a view or an intro state nothing is wired.
void SlotsTemplateMediator::onIntroEntered() {
    auto view = slotView();
    auto intro = machine_ ? machine_->getState("intro") : nullptr;
    if (!view || !intro) return;
    // Must come before the isTournament() check below, which answers no while spec_ is empty.
    if (!spec_) spec_ = view->spec();
    if (freeSpinsPending()) {
        // With free spins waiting, a press only cuts the intro short: onViewIntroComplete goes on
        // to free_spins_intro and no bet is placed. The paytable and the long press are not wired
        // in this case.
        listenInState(*intro, &controls_->spinButtonSignal(), [](SlotsTemplateMediator& m, const ValueList&) {
            m.onViewIntroComplete();
        });
        listenInState(*intro, &controls_->spacebarSignal(), [](SlotsTemplateMediator& m, const ValueList&) {
            m.onViewIntroComplete();
        });
    } else {
        listenInState(*intro, &controls_->spinButtonSignal(),
                      [](SlotsTemplateMediator& m, const ValueList&) { m.onIntroSpin(); });
        listenInState(*intro, &controls_->spacebarSignal(),
                      [](SlotsTemplateMediator& m, const ValueList&) { m.onIntroSpin(); });
        listenInState(*intro, showPaytable_.get(),
                      [](SlotsTemplateMediator& m, const ValueList&) { m.onIntroShowPaytable(); });
        listenInState(*intro, &controls_->spinLongPressSignal(),
                      [](SlotsTemplateMediator& m, const ValueList&) { m.onStartAutoSpins(); });
    }
    listenInState(*intro, &view->introCompleteSignal(),
                  [](SlotsTemplateMediator& m, const ValueList&) { m.onViewIntroComplete(); });
    if (isTournament()) showTournamentIntro();
    view->doIntro();
    if (touchEmitter_) touchEmitter_->setVisible(true);
    // The progressive banner's not-eligible state waits for the banner (see showNotEligible).
}

// Uses the free spin counters to show how many spins the starting credits buy at the current bet.
// With 1000 credits, a line bet of 1 and a multiplier of 20, the total bet is 20 and the total is
// 50. A player holding 730 chips has 36 whole spins left, so the first counter gets 50 - 36 = 14.
// The caller must have checked isTournament(), because spec_ is read here without a check.
void SlotsTemplateMediator::showTournamentIntro() {
    const double totalBet = controls_->lineBet() * spec_->betMultiplier;
    // A zero bet would divide by zero, and credits that are not finite cannot be converted to
    // int32_t. In both cases the counters keep what they show.
    if (totalBet > 0 && std::isfinite(spec_->tournamentStartingCredits)) {
        const double chips = player_ ? player_->tournamentChips() : 0;
        const auto total = static_cast<int32_t>(std::floor(spec_->tournamentStartingCredits / totalBet));
        const auto left = static_cast<int32_t>(std::floor(chips / totalBet));
        controls_->setFreeSpinsRemainingAmount(total - left);
        controls_->setFreeSpinsTotalAmount(total);
    }
    std::shared_ptr<SlotMachinePlayer> own;
    if (bank_ && player_ && player_->playerId()) own = bank_->getPlayerById(*player_->playerId());
    if (own && own->payout > 0) {
        controls_->forceWinAmount(own->payout);
        controls_->showWinAmountAnimation();
    } else {
        // No record for this player, or a payout of zero, resets the amount to 0 without the
        // animation.
        controls_->forceWinAmount(0);
    }
}

void SlotsTemplateMediator::onIntroTearDown() {
    if (auto view = slotView()) view->finishIntro();
}

void SlotsTemplateMediator::onViewIntroComplete() {
    // Read before the move to idle, whose entry runs many checks, so the choice rests on how
    // things stood when the intro ended.
    const bool pending = freeSpinsPending();
    changeState("idle", "onViewIntroComplete");
    if (pending) changeState("free_spins_intro", "onViewIntroComplete");
}

void SlotsTemplateMediator::onIntroSpin() {
    // The machine moves to idle before the bet, so doBetSpin starts from the same state as it does
    // for idle's own spin listeners.
    changeState("idle", "onIntroSpin");
    doBetSpin();
}

void SlotsTemplateMediator::onIntroShowPaytable() {
    // Going through idle puts idle beneath the paytable, which is popped when it closes. No
    // payload is passed, so the paytable opens on page 0.
    changeState("idle", "onIntroShowPaytable");
    changeState("show_paytable", "onIntroShowPaytable");
}

// --- Idle ---

void SlotsTemplateMediator::onIdleEntered() {
    auto idle = machine_->getState("idle");
    if (!idle) return;
    // When the tournament is already over, the spin listeners are not wired and enableSpin is not
    // called. The rest of this handler still runs after the change has been requested.
    if (bank_ && bank_->state() == kTournamentEnded) {
        changeStateAsync("tournament_ended", "onIdleEntered");
    } else {
        controls_->setSpinButtonText(SPIN_TEXT);
        controls_->enableSpin();
        auto spin = [](SlotsTemplateMediator& m, const ValueList&) { m.doBetSpin(); };
        listenInState(*idle, &controls_->spacebarSignal(), spin);
        listenInState(*idle, &controls_->spinButtonSignal(), spin);
        if (bank_) {
            // A tournament can also end while the player rests in idle, and onStateChange catches
            // that.
            listenInState(*idle, &bank_->onStateChange(),
                          [](SlotsTemplateMediator& m, const ValueList&) { m.onStateChange(); });
        }
        listenInState(*idle, &controls_->spinLongPressSignal(),
                      [](SlotsTemplateMediator& m, const ValueList&) { m.onStartAutoSpins(); });
    }
    // The signal may name the page to open. A missing or non-numeric value opens page 0.
    listenInState(*idle, showPaytable_.get(), [](SlotsTemplateMediator& m, const ValueList& values) {
        m.showPaytable(values.empty() ? 0 : static_cast<int32_t>(values[0].asNumber().value_or(0)));
    });
    setContextValue("gameMode", Value("Base"));
    controls_->enableBetSpinControls();
    controls_->hideFreeSpinControls();
    // Tournaments show their spin counts in the free spin controls, so this has to follow
    // hideFreeSpinControls or they would be hidden again.
    if (isTournament()) {
        controls_->setFreeSpinControlsAlwaysUp(true);
        controls_->showFreeSpinControls();
    }
    controls_->showControls();
    controls_->hideSkipButton();
    if (delayedEvents_) delayedEvents_->processDelayedEvents(DelayedEventsModel::ALL_FLAGS);
    checkPendingRewards();
    if (checkChallengeProgress_) checkChallengeProgress_->dispatch();
    controls_->enableOtherControls();
    if (!isTournament()) offerStoreAndPromotions();
}

// Schedules the offers as named delayed calls so that cancelOffers can withdraw them before they
// fire. The two conditions are independent: a player who has played and can no longer pay for a
// spin gets both.
void SlotsTemplateMediator::offerStoreAndPromotions() {
    auto scheduler = localProcessManager();
    if (!scheduler) return;
    if (!canAffordSpin()) {
        scheduler->delayCallNamed(whileAlive([](SlotsTemplateMediator& m) { m.queueStore(); }), OFFER_DELAY,
                                  STORE_OFFER);
    }
    if (playsAfterSit_ > 0) {
        scheduler->delayCallNamed(whileAlive([](SlotsTemplateMediator& m) { m.queuePromotions(); }), OFFER_DELAY,
                                  PROMOTIONS_OFFER);
        // While the bar is still counting up, the check waits for the target to be reached, and
        // the listener fires just once.
        if (controls_->isBangingUp()) {
            auto call = whileAlive([](SlotsTemplateMediator& m) { m.checkFtueComplete(); });
            listenerManager().addOnceListener(controls_->targetReachedSignal(), [call](const ValueList&) { call(); });
        } else {
            checkFtueComplete();
        }
    }
}

void SlotsTemplateMediator::queueStore() {
    auto queue = popupQueue();
    if (!queue) return;
    std::weak_ptr<BaseSignal> store = showStore_;
    // The queue holds the signal weakly. If it has gone by the time this entry's turn comes, done
    // is called at once so the queue does not stall.
    queue->enqueue("ShowStore", [store](PopupQueue::Done done) {
        auto signal = store.lock();
        if (signal) signal->dispatch(doneValue(done));
        else done();
    });
}

void SlotsTemplateMediator::queuePromotions() {
    auto queue = popupQueue();
    if (!queue) return;
    std::weak_ptr<IPromotionsService> promotions = promotionsService();
    queue->enqueue("PromotionsGameOver", [promotions](PopupQueue::Done done) {
        if (auto p = promotions.lock()) p->showPromotionsWithGameType("game_over", true, done);
        else done();
    });
}

// Relies on the names used in offerStoreAndPromotions, so a new offer there needs its name added
// here as well.
void SlotsTemplateMediator::cancelOffers() {
    if (auto scheduler = localProcessManager()) {
        scheduler->removeByName(STORE_OFFER);
        scheduler->removeByName(PROMOTIONS_OFFER);
    }
}

void SlotsTemplateMediator::onStateChange() {
    if (bank_ && bank_->state() == kTournamentEnded) changeState("tournament_ended", "onStateChange");
}

// Tournaments compare the tournament chips, other games the table balance. A balance equal to the
// total bet is enough: 20 covers a bet of 20. With no player the answer is no, which makes
// offerStoreAndPromotions schedule the store.
bool SlotsTemplateMediator::canAffordSpin() const {
    if (!player_) return false;
    const double balance = isTournament() ? player_->tournamentChips() : player_->tableBalance();
    return balance >= controls_->getTotalBet();
}

// Queues one pop-up for each level-up award and passes over rewards of other types. The
// competition check at the end does not depend on whether there were rewards.
void SlotsTemplateMediator::checkPendingRewards() {
    auto queue = popupQueue();
    if (player_ && queue && player_->pendingRewards) {
        for (const auto& reward : *player_->pendingRewards) {
            auto award = std::dynamic_pointer_cast<LevelUpPendingAward>(reward);
            if (!award) continue;
            std::weak_ptr<BaseSignal> levelUp = showLevelUp_;
            // The entry shares ownership of the award, so it stays valid until its turn even if
            // the player's list changes meanwhile.
            queue->enqueue("ShowLevelUp", [levelUp, award](PopupQueue::Done done) {
                auto signal = levelUp.lock();
                // Until the level-up pop-up listens, nothing may hold the queue.
                if (!signal || signal->numListeners() == 0) {
                    done();
                    return;
                }
                signal->dispatch(Value(std::static_pointer_cast<HostObject>(award)), doneValue(done));
            });
        }
    }
    if (player_ && player_->competition() && checkCompetitionAward_) checkCompetitionAward_->dispatch();
}

void SlotsTemplateMediator::killAutoSpin() {
    // The event has to come before the flag is cleared. Calls made while autoplay is already off
    // then record nothing, which matters because stopProcessingActions calls this whether or not
    // autoplay was on.
    if (controls_->autoPlayEnabled() && stats_)
        stats_->event(IStatsController::FUNNEL_AUTOPLAY_DISABLED.withQualifier(std::to_string(gameId_)), 1, 0, false, 1);
    controls_->setAutoPlayEnabled(false);
    controls_->setSpinButtonText(SPIN_TEXT);
}

// A player with no introductory spins left gets the full content at once. Otherwise nothing
// happens until a spin response exists to tell how far the player has come.
void SlotsTemplateMediator::checkFtueComplete() {
    if (player_ && player_->ftue && player_->hasFtueSpins) {
        if (!spinResponse_) return;
        const std::string machineId = std::to_string(gameId_);
        if (stats_) {
            // Works on a copy, so the machine id does not end up in the shared counter constant.
            Counter playEnd = IStatsController::FUNNEL_PLAY_END;
            playEnd.qualifier = machineId;
            stats_->event(playEnd, spinResponse_->ftueSpinCount);
        }
        if (spinResponse_->ftueSpinsComplete) {
            controls_->showNonFtueContent();
            // Clearing the flag sends later calls to the else branch, so the end event is not sent
            // again.
            player_->hasFtueSpins = false;
            if (stats_) {
                Counter spinsEnd = IStatsController::FUNNEL_FTUE_SPINS_END;
                spinsEnd.qualifier = machineId;
                stats_->event(spinsEnd);
            }
        }
    } else {
        controls_->showNonFtueContent();
    }
}

// --- Paytable ---

void SlotsTemplateMediator::showPaytable(int32_t page) {
    // The page travels in the payload body under "page", the same key that onShowPaytableEntered
    // reads.
    auto body = Object::make();
    body->set("page", Value(page));
    changeStateAsync("show_paytable", "showPaytable", Value(body));
}

void SlotsTemplateMediator::onShowPaytableEntered(const std::shared_ptr<StatePayload>& payload) {
    auto view = slotView();
    if (!view) return;
    // Without the highlights' end callbacks, and the bar keeps the win it shows.
    view->killHighlightLines(true, true);
    if (view->localSoundManager()) view->localSoundManager()->playSoundFromList("buttonClick");
    keepAlive();
    // Stays 0 when the state was entered without a payload or the body holds no number.
    int32_t page = 0;
    if (payload && payload->hasBody()) {
        if (auto body = payload->body().asObject()) page = static_cast<int32_t>(body->get("page").asNumber().value_or(0));
    }
    if (showPaytable_) showPaytable_->dispatch(page);
    if (paytableClosed_) {
        auto call = whileAlive([](SlotsTemplateMediator& m) { m.popState("onPaytableClosed"); });
        // Registered for one firing only, so a single close pops a single state even after the
        // paytable has been opened many times.
        listenerManager().addOnceListener(*paytableClosed_, [call](const ValueList&) { call(); });
    }
}

void SlotsTemplateMediator::onShowPaytableTearDown() { removeReelBlock(); }

void SlotsTemplateMediator::removeReelBlock() {
    if (auto view = slotView()) view->showReelBlocker(false);
}

}  // namespace lumi
