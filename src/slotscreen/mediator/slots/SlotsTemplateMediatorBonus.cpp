// The slot flow's bonus game: the wait for it, its intro, the bonus screen made by the machine's
// class name, the summary that books the bonus payout, and the outro back to the spin.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "core/error/ErrorReporting.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/DisplayFactories.h"
#include "platform/inject/Injector.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/bonus/BonusOutcome.h"
#include "slots/dataModel/slots/ProgressiveState.h"
#include "slots/dataModel/slots/ProgressiveTier.h"
#include "slots/dataModel/slots/SeatSummary.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/ISlotsProgressiveView.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"
#include "slotscreen/view/slots/SlotsBonusGameArguments.h"
#include "slotscreen/view/slots/SlotsTemplateBonusGameView.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

// Carries the flow through the bonus game: the wait highlights the winning line, the intro plays,
// the bonus view runs, the summary books and shows the payout, and the outro restores the slot
// view and continues the spin. winCelebration must have stored the bonus outcome before the view
// is made, and the intro must have set the expected balance that the summary compares with. Much
// of the work happens in delayed calls and signals, so several steps check the current state again
// before they move the flow on.
constexpr const char* kWaiting = "waiting_for_bonus_game";
constexpr const char* kIntro = "bonus_game_intro";
constexpr const char* kGame = "bonus_game";
constexpr const char* kSummary = "bonus_game_summary";
constexpr const char* kOutro = "bonus_game_outro";

}  // namespace

void SlotsTemplateMediator::bindBonusAndTournamentStates() {
    using M = SlotsTemplateMediator;
    using P = const std::shared_ptr<StatePayload>&;
    // The wait and the game also bind "tearDown", so their highlight and music are stopped by
    // whichever transition leaves the state, including the one after a failed view.
    machine_->forAllStates([&](VTGState& state) {
        const std::string& name = state.name();
        if (name == kWaiting) {
            bindPhase(state, "entered", [](M& m, P p) { m.onWaitingForBonusGameEntered(p); });
            bindPhase(state, "tearDown", [](M& m, P) { m.onWaitingForBonusGameTearDown(); });
        } else if (name == kIntro) {
            bindPhase(state, "entered", [](M& m, P) { m.onBonusGameIntroEntered(); });
        } else if (name == kGame) {
            bindPhase(state, "entered", [](M& m, P) { m.onBonusGameEntered(); });
            bindPhase(state, "tearDown", [](M& m, P) { m.onBonusGameTearDown(); });
        } else if (name == kSummary) {
            bindPhase(state, "entered", [](M& m, P p) { m.onBonusGameSummaryEntered(p); });
        } else if (name == kOutro) {
            bindPhase(state, "entered", [](M& m, P) { m.onBonusGameOutroEntered(); });
        } else if (name == "tournament_ended") {
            bindPhase(state, "entered", [](M& m, P) { m.onTournamentEndedEntered(); });
        }
    });
}

// --- Waiting for the bonus game ---

void SlotsTemplateMediator::onWaitingForBonusGameEntered(const std::shared_ptr<StatePayload>& payload) {
    checkPendingRewards();
    auto state = machine_->getState(kWaiting);
    if (!state) return;
    // Taken out as a Value because the intro may start long after this handler has returned, once
    // the popup and the highlight are done.
    const Value passOn = StatePayload::asValue(payload);
    // Runs at once or after a popup, so it first checks that the flow is still waiting for the
    // bonus.
    auto start = whileAlive([passOn](SlotsTemplateMediator& m) {
        if (m.currentStateName() != kWaiting) return;
        if (auto view = m.slotView(); view && view->localSoundManager()) {
            view->localSoundManager()->playSoundFromList("bonusGameSuccess");
            m.introMusicPlaying_ = false;
            view->localSoundManager()->playMusicFromList("bonusMusic");
        }
        // The highlight's end moves the flow on. It may come after the state was left, hence the
        // second state check inside.
        m.highlightBonusGameOutcome(m.spinResponse_, m.whileAlive([passOn](SlotsTemplateMediator& self) {
            if (self.currentStateName() != kWaiting) return;
            self.controls_->quickBangBangupOdometer();
            self.changeStateAsync(kIntro, "onWaitingForBonusGameEntered", passOn);
        }));
    });
    auto queue = popupQueue();
    if (queue && queue->waitingForModalPopup()) {
        // A modal popup holds back the sounds and the highlight. The listener belongs to the
        // state's own manager and fires once.
        state->listenerManager().addOnceListener(queue->popupSignal(), [start](const ValueList&) { start(); });
        return;
    }
    start();
}

void SlotsTemplateMediator::onWaitingForBonusGameTearDown() {
    if (auto view = slotView()) view->killHighlightLines(true, true);
}

void SlotsTemplateMediator::highlightBonusGameOutcome(const std::shared_ptr<SlotsBetResponse>& response,
                                                      std::function<void()> onComplete) {
    highlightAwardLines(response, "bonus", std::move(onComplete));
}

// Shared route to the view's line highlight, with the kind of win as a parameter.
void SlotsTemplateMediator::highlightAwardLines(const std::shared_ptr<SlotsBetResponse>& response,
                                                std::string_view winType, std::function<void()> onComplete) {
    auto view = slotView();
    if (!view || !response) {
        // With nothing to highlight the callback still runs, because the caller's next state
        // change depends on it.
        if (onComplete) onComplete();
        return;
    }
    // A NaN or infinite multiplier is replaced by 1 before it reaches the view.
    const double multiplier = std::isfinite(response->multiplier) ? response->multiplier : 1;
    view->highlightBonusOrFreeSpinLine(&response->outcomes, multiplier, winType, std::move(onComplete));
}

// --- Intro ---

void SlotsTemplateMediator::onBonusGameIntroEntered() {
    keepAlive();
    if (hideHudContent_) hideHudContent_->dispatch();
    if (spinResponse_) {
        // The largest double means "no expected balance known": the summary's test for a lower
        // table balance then passes and the bonus is added.
        postBonusBalance_ = std::numeric_limits<double>::max();
        // Without a player the seat is -1, so a summary for a real seat does not match.
        const int32_t seat = player_ ? player_->seatNumber() : -1;
        if (spinResponse_->seatSummaries) {
            for (const auto& summary : *spinResponse_->seatSummaries) {
                if (!summary || summary->seatNumber != seat) continue;
                // Expected balance once everything is paid: 500 chips, a spin payout of 20 and a
                // bonus of 100 give 620. If the table already shows 620 at the summary, the bonus
                // is not added again.
                postBonusBalance_ = summary->chips + spinResponse_->spinPayout() + spinResponse_->bonusPayout();
                break;
            }
        }
    }
    auto view = slotView();
    auto state = machine_->getState(kIntro);
    if (!view || !state) return;
    // Subscribed before the intro starts, so a completion raised during that call is not missed.
    listenInState(*state, &view->showBonusGameIntroComplete(),
                  [](SlotsTemplateMediator& m, const ValueList&) { m.changeState(kGame, "showBonusGameIntroComplete"); });
    view->showBonusGameIntro();
}

// --- The bonus screen ---

std::shared_ptr<SlotsTemplateBonusGameView> SlotsTemplateMediator::makeBonusGameView(std::string& className,
                                                                                    std::string& layout) {
    // Fills the class name and the layout for the caller even when the view cannot be made, so
    // that the failure report can name them. They stay empty if the slot view or the spec is
    // missing.
    auto view = slotView();
    if (!view || !spec_) return nullptr;
    className = spec_->bonusGameClass().value_or("");
    // The bonus result's name selects the resources: a result named "pick" gives "pick_layout" and
    // "pickAnimations".
    const std::string name = bonusOutcome_ && bonusOutcome_->bonusResult ? bonusOutcome_->bonusResult->name : "";
    layout = name + "_layout";
    auto injector = injector_.lock();
    if (!displayFactories_ || !injector || className.empty()) return nullptr;
    // Left empty when the machine has its own pick controls; otherwise the bonus view receives the
    // control bar as a weak reference.
    std::weak_ptr<BaseLayoutView> bar;
    if (!spec_->hasCustomPickControls) bar = view->controlsView();
    const Value outcome = bonusOutcome_ ? Value(std::static_pointer_cast<HostObject>(bonusOutcome_)) : Value();
    auto arguments = std::make_shared<SlotsBonusGameArguments>(gameId_, outcome, bar, view->themeAssetBundle());
    // The factory makes the object from a class name, so the cast turns one of an unsuitable type
    // into null, which the caller handles as a failure.
    auto bonus = std::dynamic_pointer_cast<SlotsTemplateBonusGameView>(
        displayFactories_->make(className, *injector, Value(std::static_pointer_cast<HostObject>(arguments))));
    if (!bonus) return nullptr;
    // Layout, animations and resources are set before the view is returned, and so before the slot
    // view receives it.
    bonus->setLayoutName(layout);
    bonus->setAnimationName(name + "Animations");
    bonus->setResourceBundle(view->resourceBundle());
    return bonus;
}

// Reached both when no view could be made and when a made view reports a failed load. The state
// check keeps a late report from pulling the flow back to the summary.
void SlotsTemplateMediator::bonusGameViewFailed(const std::string& className, const std::string& layout) {
    ErrorReporting::current().reportClientError(
        "SlotsTemplateMediator", std::string(BONUS_VIEW_ERROR) + ": class \"" + className + "\", layout \"" + layout + "\"",
        std::nullopt, std::nullopt, Value::null());
    // The bonus payout is still booked and shown, and nothing waits for a screen that never comes.
    if (currentStateName() == kGame) changeStateAsync(kSummary, "bonusGameViewFailed");
}

// Makes the bonus view, connects its signals and then hands it to the slot view. From there the
// layout signal hides the intro, and the summary signal ends the game.
void SlotsTemplateMediator::onBonusGameEntered() {
    keepAlive();
    auto view = slotView();
    auto state = machine_->getState(kGame);
    if (!view || !state) return;
    std::string className, layout;
    auto bonus = makeBonusGameView(className, layout);
    if (!bonus) return bonusGameViewFailed(className, layout);
    using M = SlotsTemplateMediator;
    // The subscriptions come before the view is handed over, so that signals raised while it is
    // being set up are heard.
    listenInState(*state, bonus->layoutCompleteSignal().get(), [](M& m, const ValueList&) { m.onBonusGameViewLayoutComplete(); });
    listenInState(*state, &bonus->showSummaryScreenSignal(), [](M& m, const ValueList& values) {
        if (auto v = m.slotView()) v->killHighlightLines();
        // The signal's first value travels as the state payload; the summary reads it as the list
        // of progressive jackpots won in the bonus.
        m.changeState(kSummary, "showSummaryScreenSignal", values.empty() ? Value() : values[0]);
    });
    listenInState(*state, &bonus->loadFailedSignal(), [className, layout](M& m, const ValueList&) {
        m.bonusGameViewFailed(className, layout);
    });
    // The slot view stays visible until the intro has gone, and is then hidden unless the spec
    // keeps it. Action processing pauses here and is started again by showBonusGameOutro.
    listenInState(*state, &view->hideBonusGameIntroComplete(), [](M& m, const ValueList&) {
        auto v = m.slotView();
        if (v && !(m.spec_ && m.spec_->showSlotViewDuringBonus)) v->hideView();
        m.pauseProcessingActions();
    });
    view->setBonusGameView(bonus);
}

// Hides the intro once the bonus layout is ready. Hiding it leads to the completion signal that
// onBonusGameEntered listens for.
void SlotsTemplateMediator::onBonusGameViewLayoutComplete() {
    auto view = slotView();
    if (!view) return;
    view->hideBonusGameIntro();
    if (spec_ && spec_->hasCustomPickControls) {
        controls_->hideControls();
    } else {
        // The bar stays visible during the bonus, but its spin controls are disabled so that no
        // bet is placed from it.
        controls_->showControls();
        controls_->disableBetSpinControls();
        controls_->hideWinAmountAnimation();
    }
    // The touch effect stays hidden until the outro makes it visible again.
    if (touchEmitter_) {
        touchEmitter_->stop();
        touchEmitter_->setVisible(false);
    }
}

void SlotsTemplateMediator::onBonusGameTearDown() {
    if (auto view = slotView(); view && view->localSoundManager()) view->localSoundManager()->stopMusic();
    introMusicPlaying_ = false;
}

// --- Summary ---

void SlotsTemplateMediator::onBonusGameSummaryEntered(const std::shared_ptr<StatePayload>& payload) {
    double bonusPayout = 0;
    bool bigWin = false;
    bool progressiveWin = false;
    // Stays at this value unless a won tier is found, and tells the payout frame that there is
    // none.
    int32_t tier = SlotsProgressiveJackpot::NO_TIER;
    auto response = spinResponse_;
    if (response) {
        bonusPayout = response->bonusPayout();
        // This test also plays the horn and may count the big win, so it is run once and its
        // result kept for the frame.
        bigWin = hasBigWinBonusGame(response);
    }
    if (isTournament()) {
        // The award check already set the balance to the answer's, which holds the bonus.
        controls_->setWinAmount(controls_->winMeterAmount() + bonusPayout);
        if (player_) player_->setTournamentPayout(player_->tournamentPayout() + bonusPayout);
    } else {
        // Once: a game update that already brought the expected balance is not raised again.
        if (player_ && player_->tableBalance() < postBonusBalance_) {
            // With an expected balance of 620 and 520 on the table, a bonus of 100 brings it to
            // 620.
            player_->setTableBalance(player_->tableBalance() + bonusPayout);
            // Entries of another type are skipped, and a payload that is not an array leaves the
            // list empty.
            std::vector<std::shared_ptr<SlotsProgressiveJackpot>> jackpots;
            if (payload && payload->hasBody()) {
                if (auto list = payload->body().asArray())
                    for (const Value& entry : list->dense)
                        if (auto jackpot = entry.asHost<SlotsProgressiveJackpot>()) jackpots.push_back(jackpot);
            }
            if (!jackpots.empty()) {
                progressiveWin = true;
                if (response) {
                    const auto tiers = markProgressiveWinners(*response, jackpots);
                    // Of several tiers the lowest index is shown. The list can be empty although
                    // jackpots came in, because tiers the stored state lacks are dropped.
                    if (!tiers.empty()) tier = *std::min_element(tiers.begin(), tiers.end());
                }
            }
        }
        // Outside a tournament the meter shows the bonus alone; the spin's part was shown when it
        // was booked.
        controls_->setWinAmount(bonusPayout);
        if (player_ && player_->competition()) updateCompetitionPlayer(bonusPayout);
    }
    // The empty callback passed below matters: with a null one, showPayoutFrame would fall back to
    // the big-win continuation and move the flow on by itself.
    if (auto state = machine_->getState(kSummary)) {
        // The flow does not wait for the frame: its end is heard only while this state lasts.
        showPayoutFrame(state->listenerManager(), bonusPayout, bigWin, false, progressiveWin ? bonusPayout : 0, tier,
                        "bonus", [] {});
    }
    if (auto view = slotView(); view && view->localSoundManager()) view->localSoundManager()->stopMusic();
    introMusicPlaying_ = false;
    // This delay, not the payout frame, takes the flow to the outro.
    if (auto scheduler = localProcessManager())
        scheduler->delayCall(whileAlive([](SlotsTemplateMediator& m) { m.endBonusGameResults(); }), BONUS_RESULTS_DELAY);
}

void SlotsTemplateMediator::endBonusGameResults() {
    // The delayed call may arrive after the summary was left, and then it must not change the
    // state.
    if (currentStateName() == kSummary) changeState(kOutro, "endBonusGameResults");
}

// --- Outro ---

void SlotsTemplateMediator::onBonusGameOutroEntered() {
    keepAlive();
    if (showHudContent_) showHudContent_->dispatch();
    if (auto scheduler = localProcessManager()) {
        // The outro starts some frames after the HUD content was asked to show again, on the
        // mediator's scheduler.
        scheduler->delayCallFrames(whileAlive([](SlotsTemplateMediator& m) { m.showBonusGameOutro(); }),
                                   BONUS_OUTRO_FRAMES);
    }
}

// Checks everything again because it runs later: the machine, the view or the state may have
// changed during the wait.
void SlotsTemplateMediator::showBonusGameOutro() {
    auto view = slotView();
    auto state = machine_ ? machine_->getState(kOutro) : nullptr;
    if (!view || !state || currentStateName() != kOutro) return;
    // The bonus view is detached before the slot view returns, which undoes the hiding done when
    // the game began.
    view->setBonusGameView(nullptr);
    view->showView();
    controls_->showControls();
    if (touchEmitter_) touchEmitter_->setVisible(true);
    // Connected before the outro plays. Its end hides the outro first and then lets the spin
    // continue.
    listenInState(*state, &view->showBonusGameOutroComplete(), [](SlotsTemplateMediator& m, const ValueList&) {
        if (auto v = m.slotView()) v->hideBonusGameOutro();
        m.handleSpinContinue();
    });
    view->showBonusGameOutro();
    // Counterpart of the pause made when the bonus game took over the screen.
    startProcessingActions();
}

}  // namespace lumi
