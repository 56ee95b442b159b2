// The paid spin: the spin request and its guard, the start of "bet_spin", the bet and its
// answer or failure, the timed stop of the reels, the reel-stop sounds, the end of the reels
// and the quick stop.

#include <algorithm>
#include <cmath>

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "core/controller/IStatsController.h"
#include "core/error/ErrorReporting.h"
#include "core/model/ConsoleModel.h"
#include "core/model/DelayedEventsModel.h"
#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/clock/DelayedCall.h"
#include "platform/inject/Injector.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/time/IClock.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/view/ScreenServices.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/slots/LockedReelInfo.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/signals/SlotsBetFailure.h"
#include "slots/states/slots/SlotsBaseSpinState.h"
#include "slots/util/ReelEngine.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

// The first two are bank states, compared with what bank_->state() reports. The other three are
// cancel reasons: the guard of "bet_spin" passes one to cancelStateChange, and handleBetSpinCancel
// compares the reason it gets with the same constants to choose the follow-up. A reason added in
// the guard therefore needs its own branch there if more than the delayed events should happen.
constexpr const char* kTournamentEnded = "TOURNAMENT_ENDED";
constexpr const char* kWaitTournamentStart = "WAIT_TOURNAMENT_START";
constexpr const char* kNotEnoughChips = "not_enough_chips";
constexpr const char* kEndOfTournament = "end_of_tournament";
constexpr const char* kTournamentPending = "tournament_pending";

// Turns the map into the script value that stopWindow takes: an object with one list of names
// under each key. An empty map gives an empty object, not a null value.
Value windowContextValue(const std::map<std::string, std::vector<std::string>>& context) {
    auto object = Object::make();
    for (const auto& [key, names] : context) {
        auto list = Array::make();
        for (const auto& name : names) list->push(Value(name));
        object->set(key, Value(list));
    }
    return Value(object);
}

}  // namespace

// --- Binding ---

void SlotsTemplateMediator::bindSpinCycle() {
    using M = SlotsTemplateMediator;
    using P = const std::shared_ptr<StatePayload>&;
    // The handlers hold the mediator weakly, so a state's signal does not keep it alive, and a
    // cancel that comes after its end is dropped.
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    // Builds the cancel handler for a state; the flag picks the auto-spin or the bet-spin
    // follow-up once, at binding time.
    auto onCancel = [weak](bool autoSpin) {
        return [weak, autoSpin](const std::string& reason, P payload) {
            auto self = std::static_pointer_cast<M>(weak.lock());
            if (!self) return;
            if (autoSpin) {
                self->handleAutoSpinCancel(reason, payload);
            } else {
                self->handleBetSpinCancel(reason, payload);
            }
        };
    };
    // States are matched by name, so a renamed state loses its handlers here without an error.
    machine_->forAllStates([&](VTGState& state) {
        const std::string& name = state.name();
        if (name == "bet_spin") {
            bindPhase(state, "enteringGuard", [](M& m, P p) { m.onBetSpinEnteringGuard(p); });
            bindPhase(state, "entered", [](M& m, P) { m.onBetSpinEntered(); });
            // A start still waiting for the pop-ups belongs to the visit that asked for it.
            bindPhase(state, "tearDown", [](M& m, P) { ++m.spinVisit_; });
        } else if (name == "quick_stop_requested") {
            bindPhase(state, "entered", [](M& m, P) { m.onQuickStopRequestedEntered(); });
        } else if (name == "nudge") {
            bindPhase(state, "entered", [](M& m, P p) { m.onNudgeEntered(p); });
        } else if (name == "nudge_award") {
            bindPhase(state, "entered", [](M& m, P p) { m.onNudgeAwardEntered(p); });
        } else if (name == "continue_auto_spins") {
            bindPhase(state, "entered", [](M& m, P p) { m.onContinueAutoSpinsEntered(p); });
            state.cancelled().add(onCancel(true));
        }
        // A second test outside the chain above: it adds the cancel handler to these states in
        // addition to whatever phases the chain bound.
        if (name == "idle" || name == "show_paylines" || name == "big_win" || name == "free_spins_intro" ||
            name == "free_spins_show_paylines")
            state.cancelled().add(onCancel(false));
    });
}

// --- The request and its guard ---

void SlotsTemplateMediator::doBetSpin() {
    // While the win meter is still counting, the request finishes the count and does not spin; it
    // takes another request to start the spin.
    if (controls_->isBangingUp()) {
        controls_->quickBangBangupOdometer();
        return;
    }
    cancelOffers();
    changeState("bet_spin", "doBetSpin");
}

// The tournament is checked first and ends the guard when it cancels, so a player short of chips
// in an ended tournament gets the tournament's reason, and the change is cancelled once at most.
void SlotsTemplateMediator::onBetSpinEnteringGuard(const std::shared_ptr<StatePayload>& payload) {
    if (isTournament() && cancelForTournament()) return;
    if (!canAffordSpin()) cancelStateChange(kNotEnoughChips, StatePayload::asValue(payload));
}

// Returns true when it has cancelled the change, and the caller must then stop. The bank's state
// is judged first; the time left counts just when neither of the two named states applies. Without
// a bank nothing is cancelled.
bool SlotsTemplateMediator::cancelForTournament() {
    if (!bank_) return false;
    std::string reason;
    if (bank_->state() == kTournamentEnded) {
        reason = kEndOfTournament;
    } else if (bank_->state() == kWaitTournamentStart) {
        reason = kTournamentPending;
    } else {
        // By the device's own clock; no end, or an end gone by, leaves no time.
        double left = 0;
        // An end at 10000 with the clock at 12000 would give -2000, which is raised to 0. An end
        // that is not finite leaves the 0 from above.
        if (bank_->tournamentEndTime && std::isfinite(bank_->tournamentEndTime->ms))
            left = std::max(0.0, bank_->tournamentEndTime->ms - static_cast<double>(ScreenServices::clock().wallClockMs()));
        // Less than the cutoff refuses the spin; exactly the cutoff still lets it through.
        if (left < TOURNAMENT_CUTOFF_MS) reason = kEndOfTournament;
    }
    if (reason.empty()) return false;
    cancelStateChange(std::move(reason));
    return true;
}

// Runs the events held back until the reels stop. Both the end of a spin and a refused spin call
// it, so events do not stay waiting for reels that will not turn.
void SlotsTemplateMediator::processReelStopEvents() {
    if (!delayedEvents_) return;
    delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_ONREELSSTOP);
    delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_ONNONTOURNAMENTREELSSTOP);
}

// The delayed events run for every reason, before the reason is looked at. A pending tournament
// has no branch, so those events are its whole follow-up.
void SlotsTemplateMediator::handleBetSpinCancel(const std::string& reason, const std::shared_ptr<StatePayload>&) {
    processReelStopEvents();
    if (reason == kEndOfTournament) {
        changeStateAsync("tournament_ended", "handleBetSpinCancel");
    } else if (reason == kNotEnoughChips) {
        if (!isTournament()) {
            // Outside a tournament, too few chips lead to the store; within one, the sound and the
            // "finished" pop-up follow instead.
            queueStore();
            return;
        }
        auto view = slotView();
        if (view && view->localSoundManager()) view->localSoundManager()->playSoundFromList("CantAffordSpin");
        auto queue = popupQueue();
        if (!queue) return;
        std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
        queue->enqueue("ShowTourneyFinished", [weak](PopupQueue::Done done) {
            auto self = std::static_pointer_cast<SlotsTemplateMediator>(weak.lock());
            // The queue's done is called even when the mediator is gone, so that this entry still
            // reports its end.
            if (!self) return done();
            // The completion runs first and done after it. The mediator is looked up again because
            // it may have gone while the pop-up was open.
            self->controls_->showTournamentFinished([weak, done] {
                if (auto live = std::static_pointer_cast<SlotsTemplateMediator>(weak.lock()))
                    live->onTournamentAwardComplete();
                done();
            });
        });
    }
}

// --- The start of a bet spin ---

void SlotsTemplateMediator::onBetSpinEntered() {
    // The counter moves on entry and again on tear-down, so a number identifies one stay in the
    // state. A start that captured 3 is refused once the state was left, because the counter then
    // stands at 4 or more.
    const int32_t visit = ++spinVisit_;
    auto queue = popupQueue();
    if (queue && queue->waitingForModalPopup()) {
        // Once the pop-ups are done; meanwhile the state hears nothing.
        auto start = whileAlive([visit](SlotsTemplateMediator& m) {
            if (m.spinVisit_ == visit && m.currentStateName() == "bet_spin") m.onBetSpin();
        });
        listenerManager().addOnceListener(queue->popupSignal(), [start](const ValueList&) { start(); });
        return;
    }
    onBetSpin();
}

// Prepares the state, then spins. The service function and the listeners must be in place before
// spin(true), which calls that function and so sends the bet.
void SlotsTemplateMediator::onBetSpin() {
    auto state = std::dynamic_pointer_cast<SlotsBaseSpinState>(machine_->getState("bet_spin"));
    if (!state) return;
    setContextValue("gameMode", Value("Base"));
    state->spinServiceCallFunction = whileAlive([](SlotsTemplateMediator& m) { m.betSpinServiceCall(); });
    // A tournament that ended since the guard ran, for instance while pop-ups were open, takes no
    // bet and turns no reels; betSpinSignal_ is still sent below.
    if (bank_ && bank_->state() == kTournamentEnded) {
        changeStateAsync("tournament_ended", "onBetSpin");
    } else {
        using M = SlotsTemplateMediator;
        listenInState(*state, betResponse_.get(), [](M& m, const ValueList& v) { m.onBetSpinBetResponse(v); });
        listenInState(*state, betFailure_.get(), [](M& m, const ValueList& v) { m.onBetSpinBetFailure(v); });
        // A missing or non-numeric reel number is passed on as -1.
        listenInState(*state, reelStopped_.get(), [](M& m, const ValueList& v) {
            m.onReelStopped(v.empty() ? -1 : static_cast<int32_t>(v[0].asNumber().value_or(-1)));
        });
        listenInState(*state, reelsStopped_.get(), [](M& m, const ValueList&) { m.onBetSpinReelsStopped(); });
        controls_->showControls();
        controls_->hideSkipButton();
        controls_->disableOtherControls();
        if (isTournament()) controls_->setFreeSpinsRemainingAmount(controls_->freeSpinsRemainingAmount() + 1);
        spin(true);
        controls_->setSpinButtonText(STOP_TEXT);
        if (!isTournament()) controls_->hideGameControls();
    }
    if (betSpinSignal_) betSpinSignal_->dispatch();
}

// Reads the locks from the previous answer, so spin must call it before it resets spinResponse_.
// An answer without lock data, or no answer, still reaches the engine, as nullopt.
void SlotsTemplateMediator::checkForLockedReels() {
    auto view = slotView();
    if (!view || !view->reelEngine()) return;
    auto locked = spinResponse_ ? std::dynamic_pointer_cast<LockedReelInfo>(spinResponse_->machineExtraInfo) : nullptr;
    if (locked) {
        view->reelEngine()->initializeReelLocks(locked->lockedNextSpin);
    } else {
        view->reelEngine()->initializeReelLocks(std::nullopt);
    }
}

// Needs both the machine's setting and the view's "freeSpin" mode. Without a view, a spec or a
// mode it is false, and the normal sounds play.
bool SlotsTemplateMediator::inFreeSpinSoundMode() const {
    const auto view = slotView();
    const auto mode = view ? view->getContextValue("gameMode").asString() : std::nullopt;
    return spec_ && spec_->useFreeSpinSpinSounds && mode && *mode == "freeSpin";
}

// Starts the reels for whichever state is current. The order matters: the previous answer is read
// for the locks and the first-play count, then dropped, then the state's service call goes out,
// and last the view spins and the first stop is timed.
void SlotsTemplateMediator::spin(bool playSpinSound) {
    auto view = slotView();
    if (!view) return;
    checkForLockedReels();
    if (player_ && player_->ftue && player_->hasFtueSpins && stats_) {
        Counter playStart = IStatsController::FUNNEL_PLAY_START;
        playStart.qualifier = std::to_string(gameId_);
        // The count continues from the previous answer: 4 there reports 5, and with no answer
        // before it reports 1.
        stats_->event(playStart, spinResponse_ ? spinResponse_->ftueSpinCount + 1 : 1);
    }
    // From here a null answer means that the server has not replied yet, which is what tryStop
    // tests.
    spinResponse_.reset();
    ++playsAfterSit_;
    if (winCelebrationDelayCall_) {
        winCelebrationDelayCall_->cancel();
        winCelebrationDelayCall_.reset();
    }
    cancelOffers();
    // Cleared before the service call, which sets it again when it takes a bet, so an old stake
    // cannot be given back for this spin.
    betTaken_.reset();
    // The call belongs to the state, so the same spin can serve different kinds. A state without a
    // function turns the reels and sends nothing.
    if (auto state = std::dynamic_pointer_cast<SlotsBaseSpinState>(machine_->getState(machine_->currentStateName()));
        state && state->spinServiceCallFunction)
        state->spinServiceCallFunction();
    if (view->payoutView()) view->payoutView()->stopCoinSpraySound();
    // The start for the duration reported in handOverReelsStopped; both ends must use the same
    // monotonic clock.
    spinStartTime_ = ScreenServices::clock().monotonicMs();
    view->spin();
    // A timer left from an earlier spin would try to stop this one too soon.
    cancelDelayedStop();
    if (auto window = view->localProcessManager()) {
        const double first = view->reelEngine() ? view->reelEngine()->defaultSpinTime : 1;
        tryStopDelayCall_ = window->delayCall(whileAlive([](SlotsTemplateMediator& m) {
                                                  // Dropped first because this call has just fired;
                                                  // tryStop may set a new one, and the member should
                                                  // name a waiting call or nothing.
                                                  m.tryStopDelayCall_.reset();
                                                  m.tryStop(false);
                                              }),
                                              first);
    }
    auto sounds = view->localSoundManager();
    if (sounds) {
        // The free-spin sound plays even when playSpinSound is false. Where the machine lacks it,
        // the flag decides about the normal sound.
        if (inFreeSpinSoundMode() && sounds->hasSound("freeSpin")) {
            reelSoundId_ = sounds->play("freeSpin");
        } else if (playSpinSound) {
            reelSoundId_ = sounds->play("spinSound");
        }
        if (introMusicPlaying_) sounds->stopMusic();
    }
    introMusicPlaying_ = false;
}

// --- The bet ---

std::vector<std::vector<int32_t>> SlotsTemplateMediator::playedPaylines() {
    // No spec or no paylines gives an empty list, which is sent with the bet as it is.
    if (!spec_ || spec_->paylineCount() <= 0) return {};
    const auto& all = spec_->paylines();
    // A negative line count is raised to 0, so that the cast to an unsigned size below cannot turn
    // it into a huge number.
    const int32_t lines = std::max(0, controls_->lines());
    if (static_cast<std::size_t>(lines) > all.size() && !paylinesReported_) {
        // The bar plays more lines than the machine has: only the machine's lines are sent.
        paylinesReported_ = true;
        ErrorReporting::current().reportClientError(
            "SlotsTemplateMediator",
            "More lines played than the machine has: " + std::to_string(lines) + " of " + std::to_string(all.size()),
            std::nullopt, std::nullopt, Value::null());
    }
    // The smaller count wins, and lines are taken from the front: 25 played on a machine with 20
    // gives its 20, and 10 played gives the first 10.
    const auto count = std::min(all.size(), static_cast<std::size_t>(lines));
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Takes the bet from the shown balance at once and then sends it, without waiting for the server.
// With 1000 on the table and a bet of 50 the display goes to 950, and betTaken_ holds the 50 until
// the answer or the failure clears it.
void SlotsTemplateMediator::betSpinServiceCall() {
    auto paylines = playedPaylines();
    // Without a table the method leaves before the balance is touched, so betTaken_ stays empty as
    // well.
    if (!player_ || player_->tableId() == 0) {
        testSpinServiceCall(SlotsBetResponse::SPINTYPE_BET);
        return;
    }
    const double totalBet = controls_->getTotalBet();
    player_->setTableBalance(player_->tableBalance() - totalBet);
    // Kept with the spin, so that a failed spin gives back exactly what it took.
    betTaken_ = totalBet;
    player_->onChipsChanged().dispatch(player_->tableBalance());
    if (slots_) slots_->bet(controls_->lineBet(), paylines, player_->tableId());
}

void SlotsTemplateMediator::testSpinServiceCall(std::string_view spinType) {
    if (ConsoleModel* log = console())
        log->logDebug(mediatorName() + "::testSpinServiceCall(" + std::string(spinType) + "): no table, nothing sent");
}

// --- The answer and the failure ---

void SlotsTemplateMediator::onBetSpinBetResponse(const ValueList& values) {
    // A value that is no bet response changes nothing, and the spin goes on waiting.
    auto response = values.empty() ? nullptr : values[0].asHost<SlotsBetResponse>();
    if (!response) return;
    // Storing the answer is what lets the reels land: tryStop finds it at its next try.
    spinResponse_ = response;
    // The bet is settled by the server now; nothing is left to give back.
    betTaken_.reset();
    refreshSpinResponseVariables("onResponseReceived");
    if (!isTournament()) onSpinBetResponse(*response);
    // A value that is not finite leaves the player's XP as it was.
    if (player_ && std::isfinite(response->endingXp)) player_->setXp(response->endingXp);
    // Quick stop is offered from the answer on, because stop needs the outcome to land on. The
    // current state is asked for, since this handler also serves "quick_stop_requested".
    if (auto state = machine_->getState(machine_->currentStateName())) enableQuickStop(*state);
}

// Sets the server's balances with the win taken off again, so the payout does not show before it
// is presented. An ending balance of 1100 with a payout of 100 gives 1000 here. Tournament spins
// do not come this way.
void SlotsTemplateMediator::onSpinBetResponse(const SlotsBetResponse& response) {
    if (!player_) return;
    // The two balances are judged apart; one with a missing number stays as it was while the other
    // is still set.
    if (std::isfinite(response.endingChips) && std::isfinite(response.payout))
        player_->setTableBalance(response.endingChips - response.payout);
    if (std::isfinite(response.finalChips) && std::isfinite(response.payout))
        player_->setChips(response.finalChips - response.payout);
}

// Undoes exactly what betSpinServiceCall took: 950 with 50 taken goes back to 1000. After an
// answer, or for a spin that took nothing, there is no amount and nothing changes.
void SlotsTemplateMediator::giveBetBack() {
    if (!betTaken_ || !player_) return;
    const double amount = *betTaken_;
    // Emptied before the balance changes, so that a repeated failure cannot return the same bet
    // twice.
    betTaken_.reset();
    player_->setTableBalance(player_->tableBalance() + amount);
    player_->onChipsChanged().dispatch(player_->tableBalance());
}

void SlotsTemplateMediator::onBetSpinBetFailure(const ValueList&) {
    // Comes before the message box, so the bet is returned even where no box can be shown.
    giveBetBack();
    if (hideLoading_) hideLoading_->dispatch();
    if (!messageBox_) return;
    auto box = std::make_shared<MessageBoxData>();
    box->title = "SPIN ERROR";
    box->message = "CONNECTION LOST";
    box->messageBoxType = std::string(MessageBoxType::SCROLL_TEXT);
    box->button1Text = "OK";
    // The box may stay open longer than the mediator lives; its button then does nothing.
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    box->callbackAction1 = Value(std::shared_ptr<HostObject>(std::make_shared<FunctionValue>([weak](std::span<const Value>) {
        auto self = std::static_pointer_cast<SlotsTemplateMediator>(weak.lock());
        if (!self) return Value();
        if (self->showSpinner_) self->showSpinner_->dispatch();
        if (self->slots_) {
            // The leave is answered later, so its callback holds just the signal, and weakly. It
            // can still be sent when the mediator has gone but the signal has not.
            std::weak_ptr<BaseSignal> leave = self->leaveSignal_;
            self->slots_->leave(
                [leave](const std::vector<Value>&) {
                    if (auto signal = leave.lock()) signal->dispatchAsync();
                },
                {});
        }
        return Value();
    })));
    messageBox_->dispatch(ValueList{Value(std::shared_ptr<HostObject>(box))});
}

// --- Stopping ---

void SlotsTemplateMediator::cancelDelayedStop() {
    // Without a waiting call there is nothing to do, so callers need not check first.
    if (!tryStopDelayCall_) return;
    // The call is both cancelled and taken off the view's scheduler, and then the member is
    // emptied, which marks that no try is waiting.
    tryStopDelayCall_->cancel();
    if (auto view = slotView(); view && view->localProcessManager())
        view->localProcessManager()->remove(tryStopDelayCall_.get());
    tryStopDelayCall_.reset();
}

// Lands the reels if the answer is there and returns true; otherwise it sets itself up again after
// QUICKSTOP_RETRY_TIME and returns false. The reels thus keep turning until the server replies or
// the view's scheduler ends.
bool SlotsTemplateMediator::tryStop(bool quick) {
    if (spinResponse_) {
        stop(quick);
        return true;
    }
    // Any earlier try is removed before the new one is set, which keeps a single stop timer
    // however often this is called.
    cancelDelayedStop();
    auto view = slotView();
    if (view && view->localProcessManager()) {
        // The quick flag is carried through the retries, so a quick stop asked for before the
        // answer still lands quickly.
        tryStopDelayCall_ = view->localProcessManager()->delayCall(whileAlive([quick](SlotsTemplateMediator& m) {
                                                                        m.tryStopDelayCall_.reset();
                                                                        m.tryStop(quick);
                                                                    }),
                                                                    QUICKSTOP_RETRY_TIME);
    }
    return false;
}

// Hands the answer to the view to land the reels. It can be called directly, since it removes a
// waiting try itself and does nothing without an answer or a view.
void SlotsTemplateMediator::stop(bool quick) {
    cancelDelayedStop();
    auto view = slotView();
    if (!spinResponse_ || !view) return;
    const SlotsBetResponse& r = *spinResponse_;
    // With nudge steps the reels land on the first step's outcomes and the steps then follow in
    // "nudge". Without steps, or with a null first step, the answer's own outcomes are used.
    const auto& first = r.nudgeOutcomes.empty() ? nullptr : r.nudgeOutcomes.front();
    const auto& outcomes = first ? first->outcomes : r.outcomes;
    // A missing window becomes an empty one, and missing stops an empty list, so the view gets a
    // value for both.
    const SlotsTemplateView::Window window = r.window.value_or(SlotsTemplateView::Window{});
    view->onSymbolHit(r.reelSetName, window);
    view->stopWindow(r.reelSetName, window, windowContextValue(r.windowContext), outcomes,
                     r.stops.value_or(std::vector<int32_t>{}), quick, r.machineExtraInfo);
}

// --- Reel stops ---

void SlotsTemplateMediator::playReelStopSound() {
    auto view = slotView();
    auto sounds = view ? view->localSoundManager() : nullptr;
    if (!sounds) return;
    // A machine without the free-spin stop sound falls back to the normal one.
    if (inFreeSpinSoundMode() && sounds->hasSound("freeSpinReelStopSound")) {
        sounds->play("freeSpinReelStopSound");
    } else {
        sounds->play("reelStopSound");
    }
}

// Sounds a stop depending on the engine's stop order. Without such an order each reported stop
// sounds; with one, a reel has to be on the list of the current reel set, so -1 stays silent
// unless it is listed.
void SlotsTemplateMediator::onReelStopped(int32_t reel) {
    auto view = slotView();
    auto engine = view ? view->reelEngine() : nullptr;
    if (engine && engine->reelSetStopOrder) {
        // Only the reels that stop one by one sound; the others land together in silence.
        const auto* order = engine->stopOrderFor(engine->reelSetName());
        if (!order || std::find(order->begin(), order->end(), reel) == order->end()) return;
    }
    playReelStopSound();
}

void SlotsTemplateMediator::onBetSpinReelsStopped() {
    // The mark lives on the answer and is shared with onQuickStopReelsStopped, so a spin is
    // finished once, even if the signal repeats or the flow has changed state between. A stop
    // without an answer is ignored.
    if (!spinResponse_ || spinResponse_->hasHandledReelStop()) return;
    spinResponse_->setHasHandledReelStop(true);
    // Taken away before the hand-over, so that a press during what follows no longer asks for a
    // stop.
    if (auto state = machine_->getState(machine_->currentStateName())) disableQuickStop(*state);
    handleReelsStopped(winCelebrationDelay_);
}

// Ends the spin's sound and lets the view run its end of spin. If the view returns a signal, the
// hand-over waits for it; otherwise it follows at once. The delay is carried along unchanged to
// "check_award".
void SlotsTemplateMediator::handleReelsStopped(double delay) {
    auto view = slotView();
    if (!view) return;
    if (reelSoundId_ && view->localSoundManager()) view->localSoundManager()->stop(*reelSoundId_);
    // Cleared even when there was no sound manager, so the old id is not stopped again after the
    // next spin.
    reelSoundId_.reset();
    refreshSpinResponseVariables("onReelsStopped");
    auto wait = view->onEndOfSpin();
    auto state = machine_->getState(machine_->currentStateName());
    if (wait && state) {
        auto next = whileAlive([delay](SlotsTemplateMediator& m) { m.handOverReelsStopped(delay); });
        state->listenerManager().addSignalListener(*wait, std::function<void()>([next] { next(); }), true);
        return;
    }
    handOverReelsStopped(delay);
}

// Chooses the state after landing: "nudge" when the answer has steps, otherwise "check_award" with
// the delay as its payload.
void SlotsTemplateMediator::handOverReelsStopped(double delay) {
    // Taken before the state changes, so their work is not counted. A start at 10000 and a
    // hand-over at 13500 give 3500, including the wait for the view's end of spin.
    const double elapsed = static_cast<double>(ScreenServices::clock().monotonicMs() - spinStartTime_);
    if (spinResponse_ && !spinResponse_->nudgeOutcomes.empty()) {
        // Sent without a payload, which stepIndex reads as step 0.
        changeState("nudge", "handleReelsStopped");
    } else {
        auto body = Object::make();
        body->set("delay", Value(delay));
        changeState("check_award", "handleReelsStopped", Value(body));
    }
    if (stats_) {
        Counter duration = IStatsController::FUNNEL_SPIN_DURATION.withLabel("base");
        duration.qualifier = std::to_string(gameId_);
        stats_->event(duration, elapsed, 0, false, 1);
    }
    processReelStopEvents();
}

// --- Quick stop ---

void SlotsTemplateMediator::enableQuickStop(VTGState& state) {
    // One listener object serves the button and the spacebar, and it is kept because
    // disableQuickStop needs the same object to remove it from both.
    quickStopListener_ = ListenerManager::signalListener([call = whileAlive([](SlotsTemplateMediator& m) {
                                                              m.doQuickStop();
                                                          })](const ValueList&) { call(); });
    state.listenerManager().addSignalListener(controls_->spinButtonSignal(), quickStopListener_);
    state.listenerManager().addSignalListener(controls_->spacebarSignal(), quickStopListener_);
}

// Must be given the state that enableQuickStop was given, since the listeners sit in that state's
// own manager. A second call finds no listener and does nothing.
void SlotsTemplateMediator::disableQuickStop(VTGState& state) {
    if (!quickStopListener_) return;
    state.listenerManager().removeSignalListener(controls_->spinButtonSignal(), quickStopListener_);
    state.listenerManager().removeSignalListener(controls_->spacebarSignal(), quickStopListener_);
    quickStopListener_.reset();
}

void SlotsTemplateMediator::doQuickStop() {
    auto view = slotView();
    // Only a spin still landing asks for it; a late answer in the quick stop itself asks nothing.
    if (currentStateName() != "bet_spin") return;
    // While the view holds the reels, the press is dropped and not remembered; a later press can
    // ask again.
    if (view && !view->keepReelsSpinning()) changeState("quick_stop_requested", "doQuickStop");
}

// Waits until the view lets the reels go, then sets its listeners and asks for the quick landing.
// The early return while held comes before the listeners, so repeated tries do not add them twice.
void SlotsTemplateMediator::onQuickStopRequestedEntered() {
    auto view = slotView();
    auto state = machine_->getState("quick_stop_requested");
    if (!view || !state) return;
    if (view->keepReelsSpinning()) {
        // Still held: the entry is tried again, as long as the flow stays here.
        if (auto scheduler = localProcessManager())
            scheduler->delayCall(whileAlive([](SlotsTemplateMediator& m) {
                                     if (m.currentStateName() == "quick_stop_requested") m.onQuickStopRequestedEntered();
                                 }),
                                 QUICKSTOP_RETRY_TIME);
        return;
    }
    using M = SlotsTemplateMediator;
    // This state has to hear the answer and the stop itself, as the listeners of "bet_spin" were
    // set up for that state.
    listenInState(*state, betResponse_.get(), [](M& m, const ValueList& v) { m.onBetSpinBetResponse(v); });
    listenInState(*state, reelsStopped_.get(), [](M& m, const ValueList&) { m.onQuickStopReelsStopped(); });
    // A player who cuts a spin short also ends the auto spins.
    killAutoSpin();
    // Lands at once with an answer, or else keeps trying with the quick flag.
    tryStop(true);
}

// The counterpart of onBetSpinReelsStopped for this state, with the same once-per-answer mark. It
// plays a single stop sound for the whole landing and passes a delay of 0 in place of
// winCelebrationDelay_.
void SlotsTemplateMediator::onQuickStopReelsStopped() {
    if (!spinResponse_ || spinResponse_->hasHandledReelStop()) return;
    spinResponse_->setHasHandledReelStop(true);
    if (auto view = slotView(); view && view->localSoundManager()) {
        // Cuts every sound of the category at once.
        view->localSoundManager()->muteSound("game");
        view->localSoundManager()->unmuteSound("game");
    }
    playReelStopSound();
    handleReelsStopped(0);
}

// --- Continuing after a presentation ---

void SlotsTemplateMediator::handleSpinContinue() {
    // Gives the controls back after a presentation and chooses the next state: pending free spins
    // go to their intro, anything else returns to the state below on the stack.
    auto view = slotView();
    if (view) view->setPauseAutoSpin(false);
    controls_->enableBetSpinControls();
    if (touchEmitter_) touchEmitter_->setVisible(true);
    // Wrapped as a payload for both ways on; without an answer it is an empty value.
    const Value answer = spinResponse_ ? Value(std::static_pointer_cast<HostObject>(spinResponse_)) : Value();
    if (freeSpinsPending()) {
        changeStateAsync("free_spins_intro", "handleSpinContinue", answer);
    } else {
        popState("handleSpinContinue", answer);
    }
}

}  // namespace lumi
