// A press of the spin button, the start of a play, the server's answer (loss or win), a
// failed bet, and the bet and level changes.

#include <cmath>

#include "core/controller/IStatsController.h"
#include "core/model/ConsoleModel.h"
#include "core/model/DelayedEventsModel.h"
#include "core/model/MessageBoxData.h"
#include "core/enum/MessageBoxType.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/util/PopupQueue.h"
#include "extras/view/brimble/BrimbleTemplateView.h"
#include "platform/time/IClock.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/view/ScreenServices.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/bonus/PickBonusGameOutcome.h"
#include "slots/dataModel/bonus/PickStageOutcome.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/signals/SlotsBetFailure.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"

namespace lumi {
namespace {

// Carries a play from the press of the button to its loss, win or failure. requestPlay listens for
// both answers, takes the bet from the shown balance and sends it; onResponse or onFailure then
// ends the listening. A response with a pick bonus goes to onWin, which raises the charge meter
// and starts the award sequence from its callback, and any other response goes to onLoss. The
// state gates presses throughout, and betTaken_ remembers what a failure has to give back.
constexpr const char* kTournamentEnded = "TOURNAMENT_ENDED";
constexpr const char* kWaitTournamentStart = "WAIT_TOURNAMENT_START";

}  // namespace

// --- A press ---

void BrimbleTemplateView::onPlayButtonPressed() {
    // During an award a press only hurries a running count-up. Outside AWARD and IDLE it does
    // nothing.
    if (state() == AWARD) {
        if (controls_->isBangingUp()) controls_->quickBangBangupOdometer();
        return;
    }
    if (state() != IDLE) return;
    if (inTournament()) {
        // Without a known end only the game's state decides.
        bool closing = false;
        if (bank_->tournamentEndTime && std::isfinite(bank_->tournamentEndTime->ms)) {
            // An end already past counts as 0 left: an end at 5000 with the clock at 7000 gives 0,
            // not -2000.
            const double left =
                std::max(0.0, bank_->tournamentEndTime->ms - static_cast<double>(ScreenServices::clock().wallClockMs()));
            closing = left < TOURNAMENT_CUTOFF_MS;
        }
        // Too little time left is handled like a game that has already ended, so no bet goes out
        // near the close.
        if (closing || bank_->state() == kTournamentEnded) {
            setState(TOURNAMENT_END);
            onTournamentEnded();
            return;
        }
        if (bank_->state() == kWaitTournamentStart) return;
    }
    if (canAffordPlay()) {
        // One press, one play: further presses while the pop-ups run are ignored.
        if (playWaitsForPopups_) return;
        // The play is put off until the queue signals, and the flag swallows further presses in
        // the meantime.
        if (popups_ && popups_->waitingForModalPopup()) {
            playWaitsForPopups_ = true;
            popupListener_ = listenerManager().addOnceListener(popups_->popupSignal(), [weak = std::weak_ptr<BrimbleTemplateView>(self())](const ValueList&) {
                auto view = weak.lock();
                if (!view || view->tornDown()) return;
                // The flag is cleared before the state is tested, so a later press works even if
                // this play does not start. The state is read again because it may have changed
                // while the pop-ups ran.
                view->playWaitsForPopups_ = false;
                if (view->state() == IDLE) view->requestPlay();
            });
            return;
        }
        requestPlay();
        return;
    }
    if (inTournament()) {
        if (const auto& sounds = localSoundManager()) sounds->playSoundFromList("CantAffordSpin");
        if (!popups_) return;
        // Out of chips in a tournament, the player is shown the finished screen. Its callback
        // starts the leave first and then frees the queue.
        auto leave = whileAlive([](BrimbleTemplateView& v) { v.onTournamentAwardComplete(); });
        std::weak_ptr<BrimbleTemplateView> weak = self();
        popups_->enqueue("ShowTourneyFinished", [weak, leave](PopupQueue::Done done) {
            auto view = weak.lock();
            if (!view || view->tornDown()) return done();
            view->controls_->showTournamentFinished([leave, done] {
                leave();
                done();
            });
        });
    } else {
        enqueueSignal("ShowStore", showStore_);
    }
}

// A balance equal to the total bet is enough. Without a player the answer is false, and in a
// tournament the tournament chips are compared.
bool BrimbleTemplateView::canAffordPlay() const {
    if (!player_) return false;
    const double balance = inTournament() ? player_->tournamentChips() : player_->tableBalance();
    return balance >= controls_->getTotalBet();
}

// Queues a signal as a pop-up. Its listener gets done and has to run it; a signal that is null or
// gone by then frees the queue at once.
void BrimbleTemplateView::enqueueSignal(const std::string& name, const std::shared_ptr<BaseSignal>& signal) {
    if (!popups_) return;
    std::weak_ptr<BaseSignal> weak = signal;
    popups_->enqueue(name, [weak](PopupQueue::Done done) {
        auto target = weak.lock();
        if (!target) return done();
        target->dispatch(FunctionValue::ofAction(done));
    });
}

// --- A play ---

void BrimbleTemplateView::requestPlay() {
    // The state leaves IDLE first, so another press cannot start a second play. A count-up ended
    // by the calls below finds a state other than AWARD, and onBangupComplete then changes
    // nothing.
    setState(WAIT);
    payoutView_->stopCoinSpraySound();
    controls_->quickBangBangupOdometer();
    controls_->showControls();
    controls_->hideSkipButton();
    controls_->setHelpButtonEnabled(false);
    if (player_ && player_->ftue && player_->hasFtueSpins && statsController_) {
        Counter start = IStatsController::FUNNEL_PLAY_START;
        start.qualifier = std::to_string(specId_);
        // Read before the response is dropped below: a last count of 3 reports spin 4, and without
        // a response it is spin 1.
        statsController_->event(start, lastResponse_ ? lastResponse_->ftueSpinCount + 1 : 1);
    }
    // Nothing of the last play may reach this one, neither its outcome nor its awards.
    lastResponse_.reset();
    pickOutcome_.reset();
    awards_.clear();
    // Old listeners go before new ones are added, or one answer would be handled twice. The new
    // ones are in place before the bet is sent.
    stopListeningToPlay();
    std::weak_ptr<BrimbleTemplateView> weak = self();
    if (betResponse_) {
        answerListener_ = listenerManager().addSignalListener(*betResponse_, [weak](const ValueList& values) {
            auto view = weak.lock();
            // An answer without a bet response as its first value is ignored, and the listening
            // goes on.
            auto response = values.empty() ? nullptr : values[0].asHost<SlotsBetResponse>();
            if (view && !view->tornDown() && response) view->onResponse(response);
        });
    }
    if (betFailure_) {
        failureListener_ = listenerManager().addSignalListener(*betFailure_, [weak](const ValueList& values) {
            auto view = weak.lock();
            if (!view || view->tornDown()) return;
            const auto text = values.empty() ? std::nullopt : values[0].asString();
            view->onFailure(text ? std::string(*text) : std::string());
        });
    }
    if (inTournament()) {
        controls_->setFreeSpinsRemainingAmount(controls_->freeSpinsRemainingAmount() + 1);
    } else {
        controls_->hideGameControls();
    }
    // Takes the prize values back to a multiplier of 1 after a win that may have counted it up.
    setPrizeValues(true, 1);
    if (windowScheduler_) {
        // The fade-in is killed and an older fade-out finished before the new fade-out starts. The
        // multiplier's pair is handled the same way.
        windowScheduler_->killTween("PlayAgainOn");
        windowScheduler_->completeTween("PlayAgainOff");
        playTracked("FadeOffPlayAgain", "PlayAgainOff");
        windowScheduler_->killTween("MultiplierStart");
        windowScheduler_->completeTween("MultiplierEnd");
        playTracked("MultiplierEnd", "MultiplierEnd");
    }
    if (const auto& sounds = localSoundManager()) sounds->playMusicFromList("baseGameMusic", -1, false);
    // Table id 0 means the player sits nowhere: the play is called off before chips are taken, and
    // the state returns to IDLE.
    if (!player_ || player_->tableId() == 0) {
        stopListeningToPlay();
        setState(IDLE);
        return;
    }
    const double totalBet = controls_->getTotalBet();
    // The bet leaves the balance before the server answers. From 1000 a bet of 50 shows 950, and a
    // failure adds the kept 50 back.
    player_->setTableBalance(player_->tableBalance() - totalBet);
    betTaken_ = totalBet;
    player_->onChipsChanged().dispatch(player_->tableBalance());
    if (slots_) slots_->bet(controls_->lineBet(), {}, player_->tableId());
}

void BrimbleTemplateView::stopListeningToPlay() {
    answerListener_.disconnect();
    failureListener_.disconnect();
}

void BrimbleTemplateView::onResponse(const std::shared_ptr<SlotsBetResponse>& response) {
    setState(RESPONSE);
    stopListeningToPlay();
    lastResponse_ = response;
    // The server's figures settle the bet, so nothing is left to refund.
    betTaken_ = 0;
    if (player_ && !inTournament()) {
        // The payout is held back until it is awarded: ending chips of 1200 with a payout of 300
        // show 900. onWin and onLoss set the balance again.
        if (std::isfinite(response->endingChips) && std::isfinite(response->payout))
            player_->setTableBalance(response->endingChips - response->payout);
        if (std::isfinite(response->finalChips) && std::isfinite(response->payout))
            player_->setChips(response->finalChips - response->payout);
    }
    if (player_ && std::isfinite(response->endingXp)) player_->setXp(response->endingXp);
    // The first outcome with a bonus result decides the play, and a null outcome ends the search.
    for (const auto& outcome : response->outcomes) {
        if (!outcome) {
            if (consoleLog_) consoleLog_->logWarning("An outcome of spinResponse.outcomes is null");
            break;
        }
        if (outcome->bonusResult) {
            // A bonus result of another kind is no prize of this game: the play is lost.
            pickOutcome_ = std::dynamic_pointer_cast<PickBonusGameOutcome>(outcome->bonusResult);
            break;
        }
    }
    if (pickOutcome_) {
        onWin();
    } else {
        onLoss();
    }
}

void BrimbleTemplateView::onLoss() {
    addCharge();
    controls_->enableBetSpinControls();
    controls_->setHelpButtonEnabled(true);
    controls_->enableSpin();
    afterPlay();
    if (const auto& sounds = localSoundManager()) sounds->stopMusic();
    if (!inTournament()) offerAfterPlay();
    toNextState();
    // The balance takes the full ending chips here, including any payout that onResponse held
    // back.
    if (player_ && lastResponse_ && std::isfinite(lastResponse_->endingChips))
        player_->setTableBalance(lastResponse_->endingChips);
}

void BrimbleTemplateView::onWin() {
    auto& response = *lastResponse_;
    if (inTournament()) {
        // In a tournament the meter goes on from its last amount; otherwise it starts again at
        // this spin's payout.
        controls_->setWinAmount(controls_->winMeterAmount() + response.spinPayout());
        if (player_) {
            // The bonus part waits for the end of the award sequence. Of a payout of 500 with a
            // bonus of 300, 200 is added now and 300 later.
            player_->setTournamentPayout(player_->tournamentPayout() + response.payout - response.bonusPayout());
            if (std::isfinite(response.endingChips)) player_->setTableBalance(response.endingChips);
        }
    } else {
        controls_->setWinAmount(response.spinPayout());
        if (player_ && std::isfinite(response.endingChips))
            player_->setTableBalance(response.endingChips - response.bonusPayout());
    }
    awards_.clear();
    // Only the first stage's picks are awarded. Without one the list stays empty and the sequence
    // goes straight to its end.
    if (!pickOutcome_->stages.empty() && pickOutcome_->stages[0]) awards_ = pickOutcome_->stages[0]->picked;
    if (const auto& sounds = localSoundManager()) {
        const auto losing = variableList("LosingChargeSounds");
        // Ends the sound that addCharge may have left playing from an earlier loss.
        if (previousLosingSound_ >= 0 && previousLosingSound_ < static_cast<int32_t>(losing.size()))
            sounds->stopSoundBySoundId(losing[static_cast<std::size_t>(previousLosingSound_)]);
        sounds->playSoundFromList(variableText("WinningChargeSound"));
    }
    // The award sequence hangs on this tween's callback, so another charge setting made before the
    // meter arrives would drop it.
    setChargeTo(variableNumber("WinHeight"), variableNumber("ChargeTime"), 0, variableText("WinEase"),
                whileAlive([](BrimbleTemplateView& v) { v.processAwards(); }));
}

void BrimbleTemplateView::onFailure(const std::string& message) {
    if (consoleLog_) {
        consoleLog_->logError("Player chips: " + std::to_string(player_ ? player_->tableBalance() : 0) + " Fail: " + message);
    }
    // Refunds only a bet that was really taken; the zero set below keeps a second failure from
    // paying it back again.
    if (player_ && betTaken_ > 0) {
        player_->setTableBalance(player_->tableBalance() + betTaken_);
        player_->onChipsChanged().dispatch(player_->tableBalance());
    }
    betTaken_ = 0;
    stopListeningToPlay();
    if (hideLoading_) hideLoading_->dispatch();
    if (!messageBox_) return;
    auto box = std::make_shared<MessageBoxData>();
    box->title = "PLAY ERROR";
    box->message = "CONNECTION LOST";
    box->messageBoxType = std::string(MessageBoxType::SCROLL_TEXT);
    box->button1Text = "OK";
    // The state is still WAIT, so presses do nothing while the box is open, and its button leads
    // out of the game.
    box->callbackAction1 = FunctionValue::ofAction(whileAlive([](BrimbleTemplateView& v) { v.leaveAfterFailure(); }));
    messageBox_->dispatch(ValueList{Value(std::shared_ptr<HostObject>(box))});
}

void BrimbleTemplateView::leaveAfterFailure() {
    if (showSpinner_) showSpinner_->dispatch();
    if (!slots_) return;
    std::weak_ptr<BaseSignal> leave = leaveSignal_;
    // The leave signal is sent from the service's answer, not before it. It is held weakly, so a
    // signal that is gone is passed over.
    slots_->leave(
        [leave](const std::vector<Value>&) {
            if (auto signal = leave.lock()) signal->dispatchAsync();
        },
        {});
}

// --- Bet and level ---

void BrimbleTemplateView::onBetChanged() {
    // A running count is brought to its end before the prize values are set again for the new bet.
    controls_->quickBangBangupOdometer();
    setPrizeValues(true);
}

// Takes over the line bets that came with the last response. The selected bet becomes the player's
// default before the controls set up theirs, and without a list nothing changes.
void BrimbleTemplateView::onLevelChanged() {
    if (!player_ || !lastResponse_ || !lastResponse_->validLineBets) return;
    player_->defaultLineBet = controls_->selectedLineBet();
    player_->validLineBets = *lastResponse_->validLineBets;
    controls_->initDefaultLineBet();
}

}  // namespace lumi
