// The slot flow controller's construction, its machine and the moves of it, the help-button
// rule, and the screen's life cycle.

#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"

#include <utility>

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "core/controller/IStatsController.h"
#include "core/model/DelayedEventsModel.h"
#include "core/view/ViewLayerManager.h"
#include "platform/time/IClock.h"
#include "server/model/ActionModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "core/model/ConsoleModel.h"
#include "platform/clock/DelayedCall.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/TimedCall.h"
#include "core/service/IKontagentService.h"
#include "core/service/IMoPubService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/GoToGameSignal.h"
#include "core/signals/GoToLobbySignal.h"
#include "core/signals/PopupSignal.h"
#include "core/signals/ShowLevelUpSignal.h"
#include "core/signals/ShowPaytableSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/DisplayFactories.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/gestures/SwipeGesture.h"
#include "platform/gestures/SwipeGestureEvent.h"
#include "platform/inject/Injector.h"
#include "platform/statemachine/StateMachineLogger.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/statemachine/TransitionController.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/view/ScreenServices.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/signals/SlotsBetFailure.h"
#include "resources/sounds/SoundManager.h"
#include "slots/states/slots/SlotsBigWinState.h"
#include "slots/states/slots/SlotsShowPaylinesState.h"
#include "slots/util/statemachine/SlotFlowMachineBuilder.h"
#include "slots/util/statemachine/SlotFlowStateClasses.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {

SlotsTemplateMediator::SlotsTemplateMediator() = default;

// Covers a mediator that is dropped without having been taken off the stage. After
// onRemoveFromStage swipe_ is empty, so the recognizer is not disposed a second time.
SlotsTemplateMediator::~SlotsTemplateMediator() {
    if (swipe_) swipe_->dispose();
    if (machine_) machine_->destroy();
}

// Collects the collaborators before postConstruct uses them. A failed fill is not treated as an
// error, which is why the methods below test these members before using them.
void SlotsTemplateMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    // Without a binding for the injector itself, the one doing the work is kept. The reference is
    // weak, so the mediator does not prolong the injector's life; buildMachine locks it when it
    // needs it.
    if (!in.fill(injector_)) injector_ = in.weak_from_this();
    in.fill(logger_);
    in.fill(slots_);
    in.fill(bank_);
    in.fill(player_);
    in.fill(actions_);
    in.fill(delayedEvents_);
    in.fill(stats_);
    in.fill(kontagent_);
    in.fill(moPub_);
    in.fill(layers_);
    in.fill(progress_);
    // Signals that share a class can be told apart only by name, so each text must match the name
    // the signal was bound under.
    in.fill(leaveSignal_, "LeaveSignal");
    in.fill(startProcessing_, "StartProcessingActions");
    in.fill(stopProcessing_, "StopProcessingActions");
    in.fill(paytableClosed_, "PaytableClosedSignal");
    in.fill(goToTournaments_, "GoToTournamentsSignal");
    in.fill(showSpinner_, "ShowSpinnerSignal");
    in.fill(showLoading_, "ShowLoadingViewSignal");
    in.fill(removeBonusGame_, "RemoveBonusGameSignal");
    in.fill(themeEntered_, "SlotsThemeEnteredSignal");
    in.fill(checkChallengeProgress_, "CheckChallengeProgressSignal");
    in.fill(checkCompetitionAward_, "CheckCompetitionAwardSignal");
    in.fill(processNextAction_, "ProcessNextActionSignal");
    in.fill(playVideoPoker_, "PlayVideoPokerSignal");
    in.fill(playBlackjack_, "PlayBlackjackSignal");
    in.fill(betResponse_);
    in.fill(betFailure_);
    in.fill(reelStopped_, "SlotsReelStopped");
    in.fill(reelsStopped_, "SlotsReelsStopped");
    in.fill(nudgesComplete_, "SlotsNudgesComplete");
    in.fill(hideLoading_, "HideLoadingViewSignal");
    in.fill(betSpinSignal_, "SlotsBetSpinSignal");
    in.fill(messageBox_);
    in.fill(sounds_);
    in.fill(bigWinSignal_, "SlotsBetSpinBigWinSignal");
    in.fill(winSignal_, "SlotsBetSpinWinSignal");
    in.fill(lossSignal_, "SlotsBetSpinLossSignal");
    in.fill(payoutFinished_, "SlotsPayoutFrameFinishedSignal");
    in.fill(progressive_);
    in.fill(displayFactories_);
    in.fill(hideHudContent_, "HideHudContentSignal");
    in.fill(showHudContent_, "ShowHudContentSignal");
    in.fill(hideSpinner_, "HideSpinnerSignal");
    // These have classes of their own.
    std::shared_ptr<ShowPaytableSignal> showPaytable;
    // The signal is fetched through a local of its exact class and stored only when it was found.
    if (in.fill(showPaytable, "ShowPaytableSignal")) showPaytable_ = showPaytable;
    std::shared_ptr<GoToGameSignal> goToGame;
    if (in.fill(goToGame, "GoToGameSignal")) goToGame_ = goToGame;
    std::shared_ptr<GoToLobbySignal> goToLobby;
    if (in.fill(goToLobby, "GoToLobbySignal")) goToLobby_ = goToLobby;
    std::shared_ptr<PopupSignal> showStore;
    if (in.fill(showStore, "ShowStoreSignal")) showStore_ = showStore;
    std::shared_ptr<ShowLevelUpSignal> showLevelUp;
    if (in.fill(showLevelUp, "ShowLevelUpSignal")) showLevelUp_ = showLevelUp;
}

std::shared_ptr<BaseLayoutView> SlotsTemplateMediator::getView() { return injectedView<SlotsTemplateView>(); }

std::shared_ptr<SlotsTemplateView> SlotsTemplateMediator::slotView() const { return view_.lock(); }

// Needs inject to have run, since the machine's builder takes the injector and the logger. The
// view must be there as well, because it is used without a test. The machine has to exist before
// bindStates can add handlers to its states.
void SlotsTemplateMediator::postConstruct() {
    BaseLayoutViewMediator::postConstruct();
    auto view = injectedView<SlotsTemplateView>();
    view_ = view;
    // A plain pointer, which keeps nothing alive, just as view_ is only a weak reference.
    controls_ = &view->controls();
    buildMachine();
    bindStates();
    // Every spin answer is built as the slot flow's record.
    if (slots_) slots_->setResponseClass(&SlotsBetResponse::classInfo());
}

// Wraps a step for a scheduler or signal that may call it late. The mediator is looked up at the
// time of the call: if it is gone the step is skipped, and otherwise the locked reference keeps it
// alive until the step returns. A shared_ptr must already own the mediator here, so this is of no
// use in the constructor.
std::function<void()> SlotsTemplateMediator::whileAlive(std::function<void(SlotsTemplateMediator&)> step) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    return [weak, step = std::move(step)] {
        if (auto self = std::static_pointer_cast<SlotsTemplateMediator>(weak.lock())) step(*self);
    };
}

// --- The machine ---

void SlotsTemplateMediator::buildMachine() {
    auto registry = ScreenServices::registry();
    // The state classes have to be in the registry before the builder makes states by class name.
    // Repeating this for each new screen is harmless, as a filled registry is left as it is.
    if (registry) registerSlotFlowStateClasses(*registry);
    SlotFlowMachineBuilder::Parts parts;
    parts.injector = injector_.lock();
    parts.registry = registry;
    parts.logger = logger_;
    machine_ = SlotFlowMachineBuilder::buildEmbedded(parts);
}

// Adds a handler to one of three phases: "entered", "tearDown" or "enteringGuard". Any other name
// adds nothing and gives no sign of it, so the spelling matters.
void SlotsTemplateMediator::bindPhase(VTGState& state, std::string_view phase, Handler handler) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    // The mediator owns the machine, and the machine's states own this listener. A strong
    // reference back to the mediator would close a circle in which none of them is ever freed,
    // hence the weak one.
    auto call = [weak, handler = std::move(handler)](const std::shared_ptr<StatePayload>& payload) {
        if (auto self = std::static_pointer_cast<SlotsTemplateMediator>(weak.lock())) handler(*self, payload);
    };
    if (phase == "entered") state.entered().add(std::move(call));
    else if (phase == "tearDown") state.tearDown().add(std::move(call));
    else if (phase == "enteringGuard") state.enteringGuard().add(std::move(call));
}

// To be run once for each machine: handlers are added and never replaced, so a second run would
// have every one of them called twice.
void SlotsTemplateMediator::bindStates() {
    using P = const std::shared_ptr<StatePayload>&;
    // The states whose handlers this screen has so far; the others enter and leave quietly.
    machine_->forAllStates([&](VTGState& state) {
        // Handlers are chosen by the name a state has in the flow definition. A name that the
        // definition lacks is simply not met in this walk, so its handler stays unbound.
        const std::string& name = state.name();
        if (name == "intro") {
            bindPhase(state, "tearDown", [](SlotsTemplateMediator& m, P) { m.onIntroTearDown(); });
        } else if (name == "idle") {
            bindPhase(state, "entered", [](SlotsTemplateMediator& m, P) { m.onIdleEntered(); });
        } else if (name == "show_paytable") {
            bindPhase(state, "entered", [](SlotsTemplateMediator& m, P p) { m.onShowPaytableEntered(p); });
            bindPhase(state, "tearDown", [](SlotsTemplateMediator& m, P) { m.onShowPaytableTearDown(); });
        }
    });
    bindSpinCycle();
    // The free spin's highlight is still to come; the paid spin's is the award check's.
    if (auto paylines = std::dynamic_pointer_cast<SlotsShowPaylinesState>(machine_->getState("show_paylines")))
        paylines->highlightOutcomesHandler = [] {};
    // getState gives null for a missing state and the cast passes null on, so a flow without this
    // state, or with another class for it, is accepted.
    if (auto bigWin = std::dynamic_pointer_cast<SlotsBigWinState>(machine_->getState("big_win")))
        bigWin->highlightOutcomesHandler = [] {};
    if (auto free = std::dynamic_pointer_cast<SlotsShowPaylinesState>(machine_->getState("free_spins_show_paylines")))
        free->highlightOutcomesHandler = [] {};
    bindAwardStates();
    bindBonusAndTournamentStates();
    // The button rule reads what the entered handler subscribed, so it is the state's last
    // entered listener: the state's own post-entered callbacks run ahead of every handler.
    machine_->forAllStates([&](VTGState& state) {
        // The listener is stored in the very state it needs, so a strong reference here would let
        // the state keep itself alive.
        std::weak_ptr<VTGState> weakState = machine_->getState(state.name());
        bindPhase(state, "entered", [weakState](SlotsTemplateMediator& m, P) {
            if (auto s = weakState.lock()) m.setButtonStates(*s);
        });
    });
}

// Help is enabled exactly when the state has a showPaytable_ listener among the subscriptions of
// its current visit. Leaving a state removes those subscriptions, so the answer holds for one
// visit and is worked out again at each entry. The mystery jackpot button, where the payout frame
// has one, follows the same rule.
void SlotsTemplateMediator::setButtonStates(VTGState& state) {
    const bool enabled = showPaytable_ && state.listenerManager().hasSignalListener(*showPaytable_);
    controls_->setHelpButtonEnabled(enabled);
    if (auto view = slotView(); view && view->payoutView() && view->payoutView()->hasMysteryJackpotButton())
        view->payoutView()->setMysteryJackpotButtonEnabled(enabled);
}

std::string SlotsTemplateMediator::currentStateName() const {
    return machine_ ? machine_->currentStateName() : std::string();
}

// Copies the machine's state name into the context under CURRENT_STATE. The copy does not follow
// the machine by itself, so the methods that move the machine call this afterwards. Once the
// machine is destroyed nothing is written and the last name stays.
void SlotsTemplateMediator::writeCurrentState() {
    if (machine_ && !machine_->destroyed()) setContextValue(CURRENT_STATE, Value(machine_->currentStateName()));
}

void SlotsTemplateMediator::changeState(std::string_view state, std::string_view caller, const Value& payload) {
    if (!machine_ || machine_->destroyed()) return;
    if (ConsoleModel* log = console())
        log->logDebug(mediatorName() + "::changeState(" + std::string(state) + ") from " + std::string(caller));
    // A handler that runs during the action may take the screen down. This reference keeps the
    // machine in memory until the action returns.
    auto keep = machine_;
    keep->controller()->action(state, payload);
    // The name is read back from the machine, because the argument is an action and need not be
    // the state that was reached: popState passes RETURN, for example.
    writeCurrentState();
}

// Returning is an ordinary action to the machine, so it gets the same destroyed test, log line and
// context update as any other change.
void SlotsTemplateMediator::popState(std::string_view caller, const Value& payload) {
    changeState(RETURN, caller, payload);
}

// The change waits on the scheduler of the state that is current now. Leaving that state purges
// the scheduler, so a change asked for with a delay of 2 is lost if the state is left after 1, and
// it cannot strike a later state. Null means that nothing was scheduled, because there is no
// machine or no current VTGState.
std::shared_ptr<DelayedCall> SlotsTemplateMediator::changeStateAsync(std::string state, std::string caller,
                                                                     Value payload, double delay) {
    auto scheduler = currentStateProcessManager();
    if (!scheduler) return nullptr;
    return scheduler->delayCall(
        whileAlive([state = std::move(state), caller = std::move(caller), payload = std::move(payload)](
                       SlotsTemplateMediator& m) { m.changeState(state, caller, payload); }),
        delay);
}

std::shared_ptr<DelayedCall> SlotsTemplateMediator::popStateAsync(std::string caller, Value payload, double delay) {
    return changeStateAsync(RETURN, std::move(caller), std::move(payload), delay);
}

void SlotsTemplateMediator::cancelStateChange(std::string reason, const Value& payload) {
    if (!machine_ || machine_->destroyed()) return;
    machine_->controller()->cancel(std::move(reason), payload);
    writeCurrentState();
}

// What is subscribed here lasts until the current state is torn down. The pointer leads into that
// state, so it should be used at once and fetched again after a state change. Null when there is
// no machine or no current VTGState.
ListenerManager* SlotsTemplateMediator::currentStateListenerManager() const {
    auto state = machine_ ? machine_->getState(machine_->currentStateName()) : nullptr;
    return state ? &state->listenerManager() : nullptr;
}

std::shared_ptr<MiniProcessManager> SlotsTemplateMediator::currentStateProcessManager() const {
    auto state = machine_ ? machine_->getState(machine_->currentStateName()) : nullptr;
    return state ? state->processManager() : nullptr;
}

// --- Life cycle ---

void SlotsTemplateMediator::keepAlive() {
    if (slots_) slots_->keepAlive();
}

// The handle is kept so that layoutComplete can take the call off the scheduler when loading is
// over.
void SlotsTemplateMediator::onAddedToStage() {
    // While the screen loads the seat is kept alive.
    if (auto scheduler = localProcessManager())
        loadingKeepAlive_ =
            scheduler->timedCall(whileAlive([](SlotsTemplateMediator& m) { m.keepAlive(); }), KEEP_ALIVE_PERIOD);
}

// Starts the screen once its layout stands. The listeners come first, then the values copied from
// the view, such as the theme name, game id and spec, and after these the action processing, the
// statistics and the music that draw on them. Without a view nothing is started, and the loading
// keep-alive goes on.
void SlotsTemplateMediator::layoutComplete() {
    auto view = slotView();
    if (!view) return;
    registerScreenListeners();
    if (loadingKeepAlive_) {
        if (auto scheduler = localProcessManager()) scheduler->remove(loadingKeepAlive_.get());
        loadingKeepAlive_.reset();
    }
    playsAfterSit_ = 0;
    themeName_ = view->themeName();
    if (themeEntered_) themeEntered_->dispatch(themeName_);
    controls_->setSpinButtonText(SPIN_TEXT);
    if (player_ && player_->ftue && player_->hasFtueSpins) controls_->hideNonFtueContent();
    gameId_ = view->gameId();
    spec_ = view->spec();
    // Without a spec the delay keeps the value it had.
    if (spec_) winCelebrationDelay_ = spec_->winCelebrationDelay;
    touchEmitter_ = view->createParticleTouch();
    // The emitter begins stopped and hidden. onStageTouch moves it from then on, but starts it
    // only while it is visible.
    if (touchEmitter_) {
        touchEmitter_->stop();
        touchEmitter_->setVisible(false);
        if (auto stage = view->stage())
            listenerManager().addEventListener<TouchEvent>(*stage, TouchEvent::TOUCH,
                                                           std::function<void(TouchEvent&)>([this](TouchEvent& e) {
                                                               onStageTouch(e);
                                                           }));
    }
    if (player_ && player_->ftue && !player_->hasSeenLobby() && stats_) {
        const double elapsed = static_cast<double>(ScreenServices::clock().monotonicMs() - view->loadStartTime());
        // A copy, so that the qualifier is set for this event alone and the shared constant stays
        // as it is.
        Counter sitComplete = IStatsController::FUNNEL_SIT_COMPLETE;
        sitComplete.qualifier = std::to_string(gameId_);
        stats_->event(sitComplete, elapsed);
    }
    startProcessingActions();
    // The bundle may have arrived before this point, and its signal would then not be heard any
    // more. So the flag is asked first, and the signal is awaited, once, only if loading is still
    // going on.
    if (view->soundBundleLoaded()) {
        startIntroMusic();
    } else {
        listenerManager().addOnceListener(
            view->soundBundleLoadedSignal(),
            [call = whileAlive([](SlotsTemplateMediator& m) { m.startIntroMusic(); })](const ValueList&) { call(); });
    }
    if (player_) view->setTotalChips(player_->tableBalance(), true);
    if (kontagent_ && player_) kontagent_->enterTheme(player_->playerId().value_or(""), themeName_);
    if (moPub_) moPub_->loadInterstitial();
    // Drops the popups that were queued before the screen was ready.
    if (popupQueue()) popupQueue()->clear();
    auto onLayout = view->playAnimation("OnLayoutComplete");
    if (auto scheduler = localProcessManager(); scheduler && onLayout) scheduler->addTween("OnLayoutComplete", onLayout);
}

// May run long after layoutComplete, from the bundle's signal, so the view and its sound manager
// are looked up anew. The flag is set only when there was a manager to play on.
void SlotsTemplateMediator::startIntroMusic() {
    auto view = slotView();
    if (!view || !view->localSoundManager()) return;
    view->localSoundManager()->playMusicFromList("introMusic");
    view->localSoundManager()->startBackgroundFx();
    introMusicPlaying_ = true;
}

void SlotsTemplateMediator::onStageTouch(TouchEvent& event) {
    if (!touchEmitter_ || event.touches().empty()) return;
    // Only the first touch is followed; further fingers do not pull the emitter about.
    const Touch& touch = event.touches().front();
    touchEmitter_->setX(touch.globalX());
    touchEmitter_->setY(touch.globalY());
    // The position is set before this test, so an emitter that becomes visible later is already at
    // the last touch.
    if (!touchEmitter_->visible()) return;
    switch (touch.phase()) {
        case TouchPhase::Began:
            touchEmitter_->start();
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // The touch may have begun while the emitter was hidden, in which case the Began case
            // was never reached. The next move or rest of the finger starts it instead.
            if (!touchEmitter_->isPlaying()) touchEmitter_->start();
            break;
        case TouchPhase::Ended:
            touchEmitter_->stop();
            break;
        default:
            break;
    }
}

void SlotsTemplateMediator::onRemoveFromStage() {
    // No stop attempt outlives the screen.
    cancelDelayedStop();
    if (swipe_) {
        swipe_->dispose();
        swipe_.reset();
    }
    // Ends a second removal here, since the first one destroyed the machine.
    if (!machine_ || machine_->destroyed()) return;
    auto machine = machine_;
    // No transition leaves the state here, so its tear-down is dispatched by hand. This runs the
    // handlers bound to that phase, such as onShowPaytableTearDown, and the state's own listener,
    // which completes the tweens with their callbacks, while VTGState's destroy only purges them.
    // It has to come before destroy, while the listeners and the scheduler are still in place.
    if (auto state = machine->currentState()) state->tearDown().dispatch(std::make_shared<StatePayload>());
    machine->destroy();
}

}  // namespace lumi
