#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/value/Value.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

class ActionModel;
class Animation;
class BaseSignal;
class BetableSlotsBetResponseSignal;
class BrimbleMachineState;
class BrimblePrizeDisplayObjectContainer;
class ConsoleModel;
class DelayedEventsModel;
class DisplayMessageBoxSignal;
class DisplayObject;
class Event;
class IGameSpecs;
class IPromotionsService;
class ISkeletalAnimationElement;
class ISlotsService;
class ISlotsTemplateControls;
class MiniProcessManager;
class PickBonusGameOutcome;
class PickGamePrize;
class PopupQueue;
class ProcessManager;
class SlotMachineSpec;
class SlotsBankModel;
class SlotsBetFailure;
class SlotsBetResponse;
class SlotsTemplatePayoutFrameView;
class Stage;
class TimedCall;
class VTGSlotsPlayerModel;
class ViewLayerManager;

// The charge-meter game: a machine without reels in which one press of the slot control bar's
// spin button is one bet. A loss makes the meter jump by a random part of the way left to its
// losing top and fall back; a win fills it, lights the prize tiles the server picked in its
// order, raises the multiplier of every tile step by step for an upgrade, and counts the win
// up on the bar (with the big-win frame for large wins). Every amount is the server's.
//
// The screen runs its own flow of five states ("IDLE", "WAIT", "RESPONSE", "AWARD",
// "TOURNAMENT_END") on its scheduler "BrimbleWindow"; its controller only hands it to the
// context. Its bundle (named after the theme) holds "Game_layout" with the meter "Charge", the
// flare "BrimbleFlare", the tiles "Prize0", "Prize1", ... and the hosts "Controls" and
// "Payout", and the resources "Variables" and "Bangups". A "Variables" key the bundle lacks is
// reported once and read as 0, an empty list or the linear easing.
//
// The steps below are virtual for the themed variant, which replaces the meter's look.
class BrimbleTemplateView : public BaseLayoutView {
public:
    static constexpr const char* LAYOUT_NAME = "Game_layout";
    static constexpr const char* CONTROLS_HOST = "Controls";
    static constexpr const char* PAYOUT_HOST = "Payout";
    static constexpr const char* WINDOW_SCHEDULER = "BrimbleWindow";
    static constexpr const char* LINEAR_EASE = "Linear.ease";
    static constexpr double KEEP_ALIVE_PERIOD = 30;
    static constexpr double TOURNAMENT_CUTOFF_MS = 500;
    static constexpr double TOURNAMENT_LOOKUP_PERIOD = 1;
    static constexpr double MUSIC_FADE_TIME = 1;

    // The flow's states.
    static constexpr const char* IDLE = "IDLE";
    static constexpr const char* WAIT = "WAIT";
    static constexpr const char* RESPONSE = "RESPONSE";
    static constexpr const char* AWARD = "AWARD";
    static constexpr const char* TOURNAMENT_END = "TOURNAMENT_END";

    // Further arguments of the play step (the initial stops) mean nothing here.
    BrimbleTemplateView(int32_t specId, std::string theme);
    ~BrimbleTemplateView() override;

    void inject(Injector& in) override;
    void postConstruct() override;

    int32_t specId() const { return specId_; }
    const std::shared_ptr<SlotMachineSpec>& spec() const { return spec_; }
    void setSpec(std::shared_ptr<SlotMachineSpec> spec) { spec_ = std::move(spec); }
    const std::string& themeName() const { return themeName_; }
    const std::string& state() const { return state_; }
    int64_t loadStartTime() const { return loadStartTime_; }
    const std::shared_ptr<BaseLayoutView>& controlsView() const { return controlsView_; }
    ISlotsTemplateControls& controls() const { return *controls_; }
    const std::shared_ptr<SlotsTemplatePayoutFrameView>& payoutView() const { return payoutView_; }
    const std::vector<std::shared_ptr<BrimblePrizeDisplayObjectContainer>>& prizes() const { return prizes_; }
    const std::shared_ptr<BrimbleMachineState>& machineState() const { return machineState_; }
    const std::shared_ptr<SlotsBetResponse>& lastResponse() const { return lastResponse_; }
    const std::shared_ptr<PickBonusGameOutcome>& pickOutcome() const { return pickOutcome_; }
    const std::vector<std::shared_ptr<PickGamePrize>>& awards() const { return awards_; }
    const Value& variables() const { return variables_; }
    const std::shared_ptr<MiniProcessManager>& windowScheduler() const { return windowScheduler_; }
    bool processingActions() const { return enterFrame_ != nullptr; }
    // The meter's height now (its mask's), 0 without a meter.
    double chargeHeight() const;
    double shownBalance() const { return shownBalance_; }
    int32_t previousLosingSound() const { return previousLosingSound_; }

    // Shows a new balance on the layout: at once when it falls or when forced, over 3 s for a
    // rise above the line bet, else over 1 s.
    void setTotalChips(double value, bool force = false);

    // The "Variables" entries, each reported once when missing.
    double variableNumber(std::string_view key);
    std::string variableText(std::string_view key);
    std::vector<std::string> variableList(std::string_view key);

protected:
    void addedToStage() override;
    void layoutComplete() override;
    void removeFromStage() override;

    // --- The meter ---
    virtual void initCharge();
    virtual void addCharge();
    virtual void setChargeTo(double height, double time, double delay = 0, const std::string& easeName = LINEAR_EASE,
                             std::function<void()> callback = {});
    virtual void resetCharge(bool winner = false);
    virtual void fadeOnPlayAgain();

    // --- The tiles ---
    virtual void initPrizes();
    virtual void setPrizeValues(bool reset = false, double multiplier = 1);

    // --- A play ---
    virtual void onPlayButtonPressed();
    virtual void requestPlay();
    virtual void onResponse(const std::shared_ptr<SlotsBetResponse>& response);
    virtual void onFailure(const std::string& message);
    virtual bool canAffordPlay() const;
    virtual void onLoss();
    virtual void onWin();

    // --- The award ---
    virtual void processAwards();
    virtual void awardPrize(std::size_t index);
    virtual void awardMultiplier(double multiplier, double target, std::function<void()> done);
    virtual void onPlaySequenceComplete();
    virtual void showBigWin();
    virtual void onBangupComplete();

    // --- Checks after a play ---
    virtual void checkPendingRewards();
    virtual void checkFtueComplete();
    // Delayed events, level-ups and the challenge check.
    void afterPlay();
    // Outside a tournament: the store when broke, the game-over promotions, the first-time check.
    void offerAfterPlay();
    // "TOURNAMENT_END" with the end in an ended tournament, else "IDLE".
    void toNextState();

    // --- The tournament's end and leaving ---
    virtual void onTournamentEnded();
    virtual void waitForStateChange();
    virtual void checkForTournamentReward();
    virtual void onTournamentAwardComplete();
    virtual void doLeave(std::function<void()> then = {});
    virtual void onLeave();
    virtual void startProcessingActions();
    virtual void stopProcessingActions();

    void setState(std::string state) { state_ = std::move(state); }
    bool inTournament() const;
    // A screen animation with `done` at its end (a name the bundle lacks ends on the next frame).
    std::shared_ptr<Animation> playWithDone(std::string_view name, std::function<void()> done,
                                            const std::shared_ptr<DisplayObject>& target = nullptr,
                                            bool fromScripting = false);
    // The same, tracked under `id` on the screen's scheduler.
    void playTracked(std::string_view name, std::string_view id, std::function<void()> done = {},
                     const std::shared_ptr<DisplayObject>& target = nullptr);
    std::shared_ptr<ISkeletalAnimationElement> meterControl() const { return charge_; }
    const std::shared_ptr<DisplayObject>& meter() const { return meter_; }
    const std::shared_ptr<DisplayObject>& flare() const { return flare_; }
    // Wraps a step so that it runs only while the screen lives and has not been torn down.
    std::function<void()> whileAlive(std::function<void(BrimbleTemplateView&)> step);
    void reportOnce(const std::string& what, const std::string& message);

private:
    void registerListeners();
    void listenTo(BaseSignal* signal, std::function<void(BrimbleTemplateView&, const ValueList&)> handler);
    // Leaves, then adds the step to the layer "hidden".
    void leaveThen(std::shared_ptr<DisplayObject> process);
    void showTournamentPlays();
    void onLevelChanged();
    void onBetChanged();
    void stopListeningToPlay();
    void leaveAfterFailure();
    void processNextAction();
    void enqueueSignal(const std::string& name, const std::shared_ptr<BaseSignal>& signal);
    std::shared_ptr<BrimbleTemplateView> self();
    void startAward();

    int32_t specId_;
    std::string theme_;
    std::string themeName_;
    std::shared_ptr<SlotMachineSpec> spec_;
    std::string state_;
    int64_t loadStartTime_ = 0;

    std::shared_ptr<BaseLayoutView> controlsView_;
    ISlotsTemplateControls* controls_ = nullptr;
    std::shared_ptr<SlotsTemplatePayoutFrameView> payoutView_;

    // Injected.
    std::weak_ptr<ViewLayerManager> layers_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<ProcessManager> mainScheduler_;
    std::shared_ptr<ISlotsService> slots_;
    std::shared_ptr<SlotsBankModel> bank_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<ActionModel> actions_;
    std::shared_ptr<DelayedEventsModel> delayedEvents_;
    std::shared_ptr<PopupQueue> popups_;
    std::shared_ptr<IPromotionsService> promotions_;
    std::shared_ptr<IStatsController> statsController_;
    std::shared_ptr<ConsoleModel> consoleLog_;
    std::shared_ptr<BetableSlotsBetResponseSignal> betResponse_;
    std::shared_ptr<SlotsBetFailure> betFailure_;
    std::shared_ptr<DisplayMessageBoxSignal> messageBox_;
    std::shared_ptr<ProgressTrackerModel> progressTracker_;
    std::shared_ptr<BaseSignal> leaveSignal_, goToGame_, playVideoPoker_, playBlackjack_, goToTournaments_, goToLobby_,
        startProcessing_, stopProcessing_, showSpinner_, hideSpinner_, showLoading_, hideLoading_,
        checkChallengeProgress_, showStore_, showLevelUp_, processNextAction_, payoutFinished_;

    Value variables_;
    std::set<std::string> reported_;
    std::shared_ptr<MiniProcessManager> windowScheduler_;
    std::shared_ptr<TimedCall> keepAlive_;
    std::shared_ptr<const std::function<void(Event&)>> enterFrame_;
    std::weak_ptr<Stage> pumpStage_;

    std::shared_ptr<ISkeletalAnimationElement> charge_;
    std::shared_ptr<DisplayObject> meter_;
    std::shared_ptr<DisplayObject> flare_;
    std::vector<std::shared_ptr<BrimblePrizeDisplayObjectContainer>> prizes_;
    std::shared_ptr<BrimbleMachineState> machineState_;
    bool shortListReported_ = false;

    std::shared_ptr<SlotsBetResponse> lastResponse_;
    std::shared_ptr<PickBonusGameOutcome> pickOutcome_;
    std::vector<std::shared_ptr<PickGamePrize>> awards_;
    double betTaken_ = 0;
    int32_t previousLosingSound_ = 0;
    double shownBalance_ = 0;
    bool playWaitsForPopups_ = false;
    Connection answerListener_, failureListener_, popupListener_, bangupListener_;
};

}  // namespace lumi
