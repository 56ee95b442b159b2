#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"
#include "screen/mediator/BaseLayoutViewMediator.h"

namespace lumi {

class ActionModel;
class BaseSignal;
class BetableSlotsBetResponseSignal;
class DelayedCall;
class DisplayMessageBoxSignal;
class DelayedEventsModel;
class DisplayFactories;
class IKontagentService;
class IMoPubService;
class ISlotsProgressiveService;
class ISlotsService;
class IStatsController;
class ISlotsTemplateControls;
class MiniProcessManager;
class ParticleEmitterSprite;
class ProcessManager;
class SlotMachineSpec;
class SlotsBankModel;
class SlotsBetFailure;
class SlotsBetResponse;
class SlotsOutcome;
class SlotsProgressiveJackpot;
class SoundManager;
class SpinResponseVariable;
class SlotsTemplateBonusGameView;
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
    // --- The spin cycle ---
    static constexpr const char* STOP_TEXT = "{UI.slots_spin_stop}";
    // The retry of a stop attempt that found no answer, and of a quick-stop request.
    static constexpr double QUICKSTOP_RETRY_TIME = 0.5;
    // A tournament this close to its end takes no more spins.
    static constexpr double TOURNAMENT_CUTOFF_MS = 500;
    static constexpr double NUDGE_STEP_DELAY = 0.5;
    static constexpr double NUDGE_FALLBACK_DELAY = 3;
    static constexpr double AUTO_SPIN_START_DELAY = 0.25;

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
    // The spin request: finishes a running win count, or asks for "bet_spin".
    void doBetSpin();
    bool canAffordSpin() const;
    void checkPendingRewards();
    void killAutoSpin();
    void checkFtueComplete();
    void showPaytable(int32_t page);
    void removeReelBlock();
    // --- The spin cycle (SlotsTemplateMediatorSpin.cpp, ...Nudge.cpp, ...AutoPlay.cpp) ---
    // Starts a bet spin or a free spin: the current spin state's request, then the reels.
    void spin(bool playSpinSound);
    // Stops the reels once the answer is there; otherwise tries again a little later.
    bool tryStop(bool quick);
    void stop(bool quick);
    void cancelDelayedStop();
    bool stopPending() const { return tryStopDelayCall_ != nullptr; }
    void handleSpinContinue();
    void killAutoSpinAndIdle();
    // The tournament pop-ups' completion: the busy indicator, then the leave to the lobby.
    void onTournamentAwardComplete();
    int32_t tournamentAwardCompletions() const { return tournamentAwardCompletions_; }
    // What the current spin took from the balance; none once given back or without a bet.
    std::optional<double> betTaken() const { return betTaken_; }

    // --- The award check and win celebration (SlotsTemplateMediatorAward.cpp,
    //     ...Celebration.cpp) ---
    static constexpr double BIG_WIN_DISPLAY_DELAY = 0.75;
    static constexpr double GAME_OVER_DELAY = 1;
    static constexpr const char* GAME_OVER_CALL = "OnGameOver";
    static constexpr double BANGUP_CONTINUE_DELAY = 0.5;
    static constexpr double NO_FRAME_DELAY = 0.001;
    // The big-win test's multiple of the total bet when the machine sets none, and the frame
    // type's.
    static constexpr int32_t DEFAULT_BIG_WIN_THRESHOLD = 5;
    static constexpr int32_t DEFAULT_FRAME_TYPE_THRESHOLD = 10;
    bool hasPayout() const;
    // The first outcome that awards a bonus game; none (with a console warning) for a gone
    // view, no answer, no outcomes, or a missing outcome met first.
    std::shared_ptr<SlotsOutcome> hasBonusGameOutcome(const std::shared_ptr<SlotsBetResponse>& response) const;
    static bool hasMysteryJackpot(const SlotsBetResponse& response);
    // Nudge steps included.
    static bool hasProgressiveJackpot(const SlotsBetResponse& response);
    // Big when amount / total bet reaches the threshold (5 when 0); a total bet of 0 takes the
    // bar's. A big one counts a big win for the player, once per answer when one is given.
    bool bigWinThresholdExceeded(double totalBet, double amount, int32_t threshold,
                                 const std::shared_ptr<SlotsBetResponse>& response = nullptr);
    bool hasBigWin(const std::shared_ptr<SlotsBetResponse>& response);
    bool hasBigWinFreeSpins(const std::shared_ptr<SlotsBetResponse>& response);
    bool hasBigWinBonusGame(const std::shared_ptr<SlotsBetResponse>& response);
    bool hasBigWinBonusSkillGame(const std::shared_ptr<SlotsBetResponse>& response, const Value& payloadBody);
    std::string getBigWinSound(double totalBet, double amount, int32_t threshold) const;
    // "Big", "Huge", "Super" or "Bonus": the payout frame's type for the amount.
    std::string bigWinFrameType(double amount, std::string_view winType) const;
    void displayBigWin(const std::shared_ptr<SlotsBetResponse>& response);
    // Writes each won tier's payout into the answer's progressive state and keeps that state
    // as the machine's; the tiers written, in the answer's order.
    std::vector<int32_t> storeProgressiveTiers(const SlotsBetResponse& response,
                                               const std::vector<std::shared_ptr<SlotsProgressiveJackpot>>& jackpots);
    void showPayoutFrame(ListenerManager& listeners, double winAmount, bool bigWin = false, bool mysteryJackpot = false,
                         double progressiveWinAmount = 0, int32_t progressiveTier = -1,
                         std::string winType = "singleSpin", std::function<void()> onComplete = {},
                         Value ogRewardSignedData = {});
    void bigWinWaitForBangup();
    // Each listed jackpot's payout written to its tier of the answer's progressive state, the
    // state kept as the machine's, and the banner's winner animation per tier until the win
    // count-up ends. The tiers marked.
    std::vector<int32_t> markProgressiveWinners(const SlotsBetResponse& response,
                                                const std::vector<std::shared_ptr<SlotsProgressiveJackpot>>& jackpots);
    void winCelebration();
    void onGameOver();
    void betSpinHighlightOutcomes();
    const std::shared_ptr<SlotsOutcome>& bonusOutcome() const { return bonusOutcome_; }
    bool mysteryJackpotFlag() const { return hasMysteryJackpot_; }
    bool progressiveJackpotFlag() const { return hasProgressiveJackpot_; }
    // With a completion step the screen waits for the leave's answer; without one it goes at once.
    void doLeave(std::function<void()> then = {});
    void onLeave();
    void startProcessingActions();
    void stopProcessingActions();
    void pauseProcessingActions();
    bool processingActions() const { return enterFrame_ != nullptr; }
    void on1FingerSwipe();

    // --- Free spins (SlotsTemplateMediatorFreeSpins*.cpp) ---
    // Without a touch the series starts this long after the intro animation.
    static constexpr double FREE_SPIN_AUTO_START_DELAY = 5;
    static constexpr const char* FREE_SPIN_INTRO_CALL = "FreeSpinIntroClicked";
    static constexpr const char* DELAYED_FREE_SPIN_CALL = "onDelayedFreeSpin";
    // A pick that awarded no spins starts the series this long after it.
    static constexpr double FREE_SPIN_PICK_START_DELAY = 1;
    static constexpr double FREE_SPIN_SUMMARY_POLL = 0.25;
    static constexpr double FREE_SPIN_TIER_RESET_DELAY = 5;
    static constexpr const char* BONUS_IN_FREE_SPINS_ERROR = "bonus outcome inside free spins";
    // The machine's free spins left, as the slots service wrote them from the last answer.
    int32_t numFreeSpinsAvailable() const;
    bool hasFreeSpins() const;
    void startFreeSpins();
    void doFreeSpin();
    void stopFreeSpins();
    void exitFreeSpinMode(bool keepWinAmount = false);
    bool freeSpinStartPending() const { return delayedFreeSpin_ != nullptr; }
    double respinStartWithWinAmount() const { return respinStartWithWinAmount_; }

    // The last spin answer: the source of the award check, free spins and the bonus game.
    const std::shared_ptr<SlotsBetResponse>& spinResponse() const { return spinResponse_; }
    void setSpinResponse(std::shared_ptr<SlotsBetResponse> response) { spinResponse_ = std::move(response); }
    int32_t playsAfterSit() const { return playsAfterSit_; }
    void setPlaysAfterSit(int32_t plays) { playsAfterSit_ = plays; }
    const std::shared_ptr<ParticleEmitterSprite>& touchEmitter() const { return touchEmitter_; }
    const std::shared_ptr<SwipeGesture>& swipe() const { return swipe_; }

    // --- Bonus game, tournament end, mirrored server variables, level and competition
    //     (SlotsTemplateMediatorBonus.cpp, ...Tournament.cpp, ...Variables.cpp) ---
    static constexpr double BONUS_RESULTS_DELAY = 1;
    static constexpr double BONUS_OUTRO_FRAMES = 2;
    static constexpr double TOURNAMENT_LOOKUP_PERIOD = 1;
    // The bonus screen a machine names that no library registered, or that fails to load.
    static constexpr const char* BONUS_VIEW_ERROR = "Bonus game view could not be shown";
    // Highlights the lines of the bonus-awarding outcomes once; at once without one.
    void highlightBonusGameOutcome(const std::shared_ptr<SlotsBetResponse>& response, std::function<void()> onComplete);
    // The bonus or free-spin award's lines, highlighted once with the answer's multiplier;
    // without a view or an answer the completion runs at once.
    void highlightAwardLines(const std::shared_ptr<SlotsBetResponse>& response, std::string_view winType,
                             std::function<void()> onComplete);
    void endBonusGameResults();
    // The balance the player should hold after the spin and its bonus; the largest number
    // while no seat summary names the player's seat.
    double postBonusBalance() const { return postBonusBalance_; }
    void waitForStateChange();
    void checkForTournamentReward();
    // Server values mirrored into the screen's context; the reason is the refresh's own record.
    void refreshSpinResponseVariables(std::string_view reason = "onReelsStopped");
    // One cached copy per "(" + server variable + "." + client variable + ")", for the screen's life.
    const std::map<std::string, std::shared_ptr<SpinResponseVariable>>& spinResponseVariablesCache() const {
        return spinResponseVariablesCache_;
    }
    void levelChanged(int32_t level);
    void updateCompetitionPlayer(double payout);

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

    // --- The spin cycle ---
    void bindSpinCycle();
    // --- The award check and win celebration ---
    void bindAwardStates();
    void onCheckAwardEntered(const std::shared_ptr<StatePayload>& payload);
    void bookWin(SlotsBetResponse& response);
    void onShowPaylinesEntered();
    void onBigWinEntered(const std::shared_ptr<StatePayload>& payload);
    void highlightOutcomes(const std::vector<std::shared_ptr<SlotsOutcome>>* outcomes, double betMultiplier,
                           std::function<void()> onComplete = {});
    void playBigWinAnimation(const std::string& name);
    // The big-win test that plays the horn when big.
    bool bigWinWithHorn(double totalBet, double amount, const std::shared_ptr<SlotsBetResponse>& response);
    void runWhenCountDone(std::function<void(SlotsTemplateMediator&)> step);
    void onBetSpinEnteringGuard(const std::shared_ptr<StatePayload>& payload);
    void handleBetSpinCancel(const std::string& reason, const std::shared_ptr<StatePayload>& payload);
    void handleAutoSpinCancel(const std::string& reason, const std::shared_ptr<StatePayload>& payload);
    void onBetSpinEntered();
    void onBetSpin();
    void betSpinServiceCall();
    void testSpinServiceCall(std::string_view spinType);
    void onBetSpinBetResponse(const ValueList& values);
    void onSpinBetResponse(const SlotsBetResponse& response);
    void onBetSpinBetFailure(const ValueList& values);
    void giveBetBack();
    void enableQuickStop(VTGState& state);
    void disableQuickStop(VTGState& state);
    void doQuickStop();
    void onQuickStopRequestedEntered();
    void onQuickStopReelsStopped();
    void playReelStopSound();
    void onReelStopped(int32_t reel);
    void onBetSpinReelsStopped();
    void handleReelsStopped(double delay = 0);
    void handOverReelsStopped(double delay);
    void checkForLockedReels();
    void onNudgeEntered(const std::shared_ptr<StatePayload>& payload);
    void doNudge(const std::vector<int32_t>& nudges);
    void onNudgeAwardEntered(const std::shared_ptr<StatePayload>& payload);
    void onStartAutoSpins();
    void onContinueAutoSpinsEntered(const std::shared_ptr<StatePayload>& payload);
    void queueStore();
    void queuePromotions();
    void processReelStopEvents();
    bool inFreeSpinSoundMode() const;
    std::vector<std::vector<int32_t>> playedPaylines();

    // --- Bonus game and tournament end ---
    void bindBonusAndTournamentStates();
    void onWaitingForBonusGameEntered(const std::shared_ptr<StatePayload>& payload);
    void onWaitingForBonusGameTearDown();
    void onBonusGameIntroEntered();
    void onBonusGameEntered();
    void onBonusGameViewLayoutComplete();
    void onBonusGameTearDown();
    void onBonusGameSummaryEntered(const std::shared_ptr<StatePayload>& payload);
    void onBonusGameOutroEntered();
    void showBonusGameOutro();
    void onTournamentEndedEntered();
    std::shared_ptr<SlotsTemplateBonusGameView> makeBonusGameView(std::string& className, std::string& layout);
    void bonusGameViewFailed(const std::string& className, const std::string& layout);

    // --- Free spins ---
    void bindFreeSpinStates();
    void onWaitingForFreeSpinsEntered();
    void highlightFreeSpinOutcome(const std::shared_ptr<SlotsBetResponse>& response, std::function<void()> onComplete);
    void onFreeSpinsIntroEntered(const std::shared_ptr<StatePayload>& payload);
    void onFreeSpinsIntroTearDown();
    void freeSpinTransitionInComplete();
    void listenForFreeSpinStart(VTGState& state, void (SlotsTemplateMediator::*handler)(TouchEvent*));
    void onPickFreeSpinsStart(TouchEvent* touch);
    void onFreeSpinsButtonClicked(TouchEvent* touch);
    void freeSpinHidePromptComplete();
    // A named call on the global scheduler that the screen's removal cancels.
    void delayGlobalFreeSpinCall(std::function<void(SlotsTemplateMediator&)> step, double delay, std::string_view name);
    void cancelFreeSpinIntroCall();
    void cancelGlobalFreeSpinCalls();
    void cancelDelayedFreeSpin();
    void onFreeSpinsSpinEnteringGuard();
    void onFreeSpinsSpinEntered();
    void onFreeSpinsSpinTearDown();
    void onDelayedFreeSpin();
    void freeSpinServiceCall();
    void onFreeSpinResponse(const ValueList& values);
    void doFreeSpinQuickStop();
    void onFreeSpinReelsStopped();
    void doFreeSpinReelsStopped();
    void onFreeSpinsShowPaylinesEntered();
    void freeSpinHighlightOutcomes();
    void freeSpinTransitionOutComplete();
    void onFreeSpinsSummaryEntered();
    void freeSpinSummaryContinue();
    void playProgressiveTiers(const SlotsBetResponse& response);
    void playSpinsAwarded(std::function<void()> then);
    void listenForFreeSpinReelsStopped(VTGState& state);
    void listenForFreeSpinOutroReturn(VTGState& state);
    // The tournament rules of a spin's guard; true when it cancelled.
    bool cancelForTournament();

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
    // The spin cycle's own.
    std::shared_ptr<BetableSlotsBetResponseSignal> betResponse_;
    std::shared_ptr<SlotsBetFailure> betFailure_;
    std::shared_ptr<BaseSignal> reelStopped_, reelsStopped_, nudgesComplete_, hideLoading_, betSpinSignal_;
    std::shared_ptr<DisplayMessageBoxSignal> messageBox_;
    std::shared_ptr<SoundManager> sounds_;
    int64_t spinStartTime_ = 0;
    std::optional<std::string> reelSoundId_;
    std::shared_ptr<DelayedCall> tryStopDelayCall_;
    std::shared_ptr<DelayedCall> winCelebrationDelayCall_;
    // Each visit of "bet_spin" has its own number, so that a start waiting for the pop-ups
    // runs only in the visit that asked for it.
    int32_t spinVisit_ = 0;
    std::optional<double> betTaken_;
    bool paylinesReported_ = false;
    int32_t tournamentAwardCompletions_ = 0;
    ListenerManager::SignalListener quickStopListener_;
    // The award check's.
    bool hasBigWin_ = false;
    bool hasMysteryJackpot_ = false;
    bool hasProgressiveJackpot_ = false;
    std::shared_ptr<SlotsOutcome> bonusOutcome_;
    // The answer whose big win the player model has counted: one count per answer.
    std::weak_ptr<SlotsBetResponse> bigWinCountedFor_;
    std::shared_ptr<BaseSignal> bigWinSignal_, winSignal_, lossSignal_, payoutFinished_;
    std::shared_ptr<ISlotsProgressiveService> progressive_;
    int32_t playsAfterSit_ = 0;
    bool introMusicPlaying_ = false;
    std::shared_ptr<TimedCall> loadingKeepAlive_;
    std::shared_ptr<ParticleEmitterSprite> touchEmitter_;
    std::shared_ptr<SwipeGesture> swipe_;
    std::shared_ptr<const std::function<void(Event&)>> enterFrame_;
    std::weak_ptr<Stage> pumpStage_;
    // The bonus game's and the tournament end's.
    double postBonusBalance_ = std::numeric_limits<double>::max();
    std::shared_ptr<DisplayFactories> displayFactories_;
    std::shared_ptr<BaseSignal> hideHudContent_, showHudContent_, hideSpinner_;
    std::map<std::string, std::shared_ptr<SpinResponseVariable>> spinResponseVariablesCache_;

    // The free spins' own.
    std::shared_ptr<ProcessManager> globalScheduler_;
    std::shared_ptr<BaseSignal> freeSpinsSpinSignal_;
    std::shared_ptr<DelayedCall> delayedFreeSpin_;
    std::vector<std::weak_ptr<DelayedCall>> globalFreeSpinCalls_;
    std::shared_ptr<DelayedCall> freeSpinIntroCall_;
    bool freeSpinPicked_ = false;
    bool freeSpinStarted_ = false;
    bool freeSpinOutroDone_ = false;
    double respinStartWithWinAmount_ = 0;
    Connection freeSpinIntroTouch_;
    ListenerManager::SignalListener freeSpinQuickStop_;
    ListenerManager::SignalListener freeSpinReelsStopped_;
    Connection freeSpinOutroReturn_;
    std::shared_ptr<SlotsBetResponse> previousFreeSpinAnswer_;
};

}  // namespace lumi
