#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/value/Value.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class ActionModel;
class BaseSignal;
class DelayedCall;
class DelayedEventsModel;
class IKontagentService;
class IMoPubService;
class ISlotsService;
class IStatsController;
class ISlotsTemplateControls;
class MiniProcessManager;
class ParticleEmitterSprite;
class ProcessManager;
class SlotMachineSpec;
class SlotsBankModel;
class SlotsBetResponse;
class SlotsTemplateView;
class Stage;
class TouchEvent;
class StateMachineLogger;
class StatePayload;
class SwipeGesture;
class TimedCall;
class VTGSlotsPlayerModel;
class VTGState;
class VTGStateMachine;
class ViewLayerManager;

// The controller of a slot machine screen. It owns the slot flow: the machine of 22 states
// built from the embedded definition at construction, with its handlers bound to the phases
// of the states. The spin button, the space bar, the long press, the swipe, the paytable
// requests and the bank's game-state changes reach the flow only through the current state's
// listener manager, so what they do depends on the state; balance and level changes, the
// auto-play stop, the intro signal and the navigation signals are heard for the screen's life.
//
// Every move of the machine writes the current state's name to the context value
// "CURRENT_STATE". Asynchronous moves go on the current state's own scheduler and die with
// that state; the offers of idle and the keep-alive go on the screen's scheduler.
//
// The help button follows the state: after each state's entered handler it is enabled exactly
// when that state's listener manager holds a "ShowPaytableSignal" subscription.
class SlotsTemplateMediator : public BaseLayoutViewMediator {
public:
    static constexpr const char* CURRENT_STATE = "CURRENT_STATE";
    static constexpr const char* SPIN_TEXT = "{UI.slots_spin}";
    static constexpr const char* RETURN = "RETURN";
    static constexpr const char* STORE_OFFER = "ShowStoreAfterSpinOutOfChips";
    static constexpr const char* PROMOTIONS_OFFER = "ShowPromotionsOnGameOver";
    static constexpr double OFFER_DELAY = 0.5;
    static constexpr double KEEP_ALIVE_PERIOD = 30;
    static constexpr const char* REELS_CONTROL = "regular_reels";

    SlotsTemplateMediator();
    ~SlotsTemplateMediator() override;

    void inject(Injector& in) override;
    // The base keeps the view; then the machine is built and bound.
    void postConstruct() override;

    const std::shared_ptr<VTGStateMachine>& machine() const { return machine_; }
    std::string currentStateName() const;
    std::shared_ptr<SlotsTemplateView> slotView() const;

    // --- Moving the machine; each writes "CURRENT_STATE" afterwards ---
    // The caller's name is for the log only.
    void changeState(std::string_view state, std::string_view caller, const Value& payload = {});
    // On the current state's scheduler after the delay (0: its next tick); dropped when that
    // state is left first. None without a current state.
    std::shared_ptr<DelayedCall> changeStateAsync(std::string state, std::string caller, Value payload = {},
                                                  double delay = 0);
    void popState(std::string_view caller, const Value& payload = {});
    std::shared_ptr<DelayedCall> popStateAsync(std::string caller, Value payload = {}, double delay = 0);
    // Inside an entering guard: cancels the transition under way.
    void cancelStateChange(std::string reason, const Value& payload = {});
    ListenerManager* currentStateListenerManager() const;
    std::shared_ptr<MiniProcessManager> currentStateProcessManager() const;

    // --- The flow's operations ---
    void doIntro();
    // The spin request; for now it only asks for "bet_spin".
    void doBetSpin();
    bool canAffordSpin() const;
    void checkPendingRewards();
    void killAutoSpin();
    void checkFtueComplete();
    void showPaytable(int32_t page);
    void removeReelBlock();
    // With a completion step the screen waits for the leave's answer; without one it goes at once.
    void doLeave(std::function<void()> then = {});
    void onLeave();
    void startProcessingActions();
    void stopProcessingActions();
    void pauseProcessingActions();
    bool processingActions() const { return enterFrame_ != nullptr; }
    void on1FingerSwipe();

    // The last spin answer: the source of the award check, free spins and the bonus game.
    const std::shared_ptr<SlotsBetResponse>& spinResponse() const { return spinResponse_; }
    void setSpinResponse(std::shared_ptr<SlotsBetResponse> response) { spinResponse_ = std::move(response); }
    int32_t playsAfterSit() const { return playsAfterSit_; }
    void setPlaysAfterSit(int32_t plays) { playsAfterSit_ = plays; }
    const std::shared_ptr<ParticleEmitterSprite>& touchEmitter() const { return touchEmitter_; }
    const std::shared_ptr<SwipeGesture>& swipe() const { return swipe_; }

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void onAddedToStage() override;
    void layoutComplete() override;
    void onRemoveFromStage() override;

private:
    using Handler = std::function<void(SlotsTemplateMediator&, const std::shared_ptr<StatePayload>&)>;

    // --- Building and binding ---
    void buildMachine();
    void bindStates();
    void bindPhase(VTGState& state, std::string_view phase, Handler handler);
    void setButtonStates(VTGState& state);
    void writeCurrentState();

    // --- Life cycle ---
    void registerScreenListeners();
    void listenTo(BaseSignal* signal, std::function<void(SlotsTemplateMediator&, const ValueList&)> handler);
    void startIntroMusic();
    void onStageTouch(TouchEvent& event);
    void keepAlive();

    // --- Intro and idle ---
    void onIntroEntered();
    void onIntroTearDown();
    void onViewIntroComplete();
    void onIntroSpin();
    void onIntroShowPaytable();
    void showTournamentIntro();
    void onIdleEntered();
    void offerStoreAndPromotions();
    void onStateChange();
    void onShowPaytableEntered(const std::shared_ptr<StatePayload>& payload);
    void onShowPaytableTearDown();
    void cancelOffers();
    bool freeSpinsPending() const;
    bool isTournament() const;
    // State-bound subscriptions: in the current state's listener manager.
    void listenInState(VTGState& state, BaseSignal* signal,
                       std::function<void(SlotsTemplateMediator&, const ValueList&)> handler);

    // --- Leaving ---
    void leaveThen(std::function<void(SlotsTemplateMediator&)> next);
    void addToHidden(const std::shared_ptr<DisplayObject>& process);
    void processNextAction();

    // Wraps a call so that it runs only while this mediator lives.
    std::function<void()> whileAlive(std::function<void(SlotsTemplateMediator&)> step);

    std::weak_ptr<SlotsTemplateView> view_;
    ISlotsTemplateControls* controls_ = nullptr;
    std::shared_ptr<VTGStateMachine> machine_;

    // Injected.
    std::weak_ptr<Injector> injector_;
    std::shared_ptr<StateMachineLogger> logger_;
    std::shared_ptr<ISlotsService> slots_;
    std::shared_ptr<SlotsBankModel> bank_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<ActionModel> actions_;
    std::shared_ptr<DelayedEventsModel> delayedEvents_;
    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<IKontagentService> kontagent_;
    std::shared_ptr<IMoPubService> moPub_;
    std::weak_ptr<ViewLayerManager> layers_;
    std::shared_ptr<ProgressTrackerModel> progress_;
    std::shared_ptr<BaseSignal> leaveSignal_, goToGame_, playVideoPoker_, playBlackjack_, goToTournaments_, goToLobby_,
        startProcessing_, stopProcessing_, showPaytable_, paytableClosed_, showSpinner_, showLoading_, removeBonusGame_,
        themeEntered_, checkChallengeProgress_, checkCompetitionAward_, showStore_, showLevelUp_, processNextAction_;

    // Machine settings, from layout complete.
    int32_t gameId_ = 0;
    std::shared_ptr<SlotMachineSpec> spec_;
    std::string themeName_;
    double winCelebrationDelay_ = 0;

    std::shared_ptr<SlotsBetResponse> spinResponse_;
    int32_t playsAfterSit_ = 0;
    bool introMusicPlaying_ = false;
    std::shared_ptr<TimedCall> loadingKeepAlive_;
    std::shared_ptr<ParticleEmitterSprite> touchEmitter_;
    std::shared_ptr<SwipeGesture> swipe_;
    std::shared_ptr<const std::function<void(Event&)>> enterFrame_;
    std::weak_ptr<Stage> pumpStage_;
};

}  // namespace lumi
