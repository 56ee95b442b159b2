#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/event/Connection.h"
#include "platform/reflect/ReflectClass.h"
#include "platform/value/Value.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

class BaseSignal;
class BonusOutcome;
class IGameSpecs;
class ISlotsPickControls;
class ISlotsService;
class MiniProcessManager;
class ProcessManager;
class ResourceBundle;
class SlotMachineSpec;
class SlotsOutcome;
class VTGSlotsPlayerModel;

// The frame every bonus game shares (pick, wheel), made with the machine's id, the outcome
// that won the bonus, the control bar (none with the machine's own pick controls) and the
// theme's bundle. It runs no game of its own: a concrete game and its mediator sequence the
// steps below and end with showSummaryScreenSignal, whose one argument is a transition payload
// with the jackpots won.
//
// After injection the context gets "theme" (the machine's theme without blanks) and the bonus
// result's initial context values; at layout completion "totalCredits" and "betAmount". While
// on the stage the screen holds one reference of the slots service's automatic keep-alive.
// From its layout completion every "RemoveBonusGameSignal" and the first
// "SlotsPayoutFrameFinishedSignal" take it off the stage and dispose it. Leaving the stage
// drops the continue screen's stage listener and its global delayed call, so that nothing acts
// on a removed screen. A load that fails fires loadFailedSignal.
class SlotsTemplateBonusGameView : public BaseLayoutView {
public:
    static constexpr const char* CLASS_NAME = "SlotsTemplateBonusGameView";
    static constexpr const char* SCREEN_NAME = "BonusGame";
    static constexpr const char* SCHEDULER = "BonusGame";
    static constexpr const char* SUMMARY_SIGNAL = "SlotsTemplateBonusGameView_showSummaryScreen";
    static constexpr const char* CONTINUE_PAGE = "ContinuePage";
    static constexpr const char* CONTINUE_CALL = "onBonusContinueScreenClicked";
    static constexpr double CONTINUE_SECONDS = 8;

    SlotsTemplateBonusGameView(int32_t specId, Value bonusOutcome, std::weak_ptr<BaseLayoutView> controls,
                               std::shared_ptr<ResourceBundle> themeBundle);

    void inject(Injector& in) override;

    int32_t specId() const { return specId_; }
    const Value& bonusOutcome() const { return bonusOutcome_; }
    std::shared_ptr<SlotsOutcome> outcome() const;
    // The outcome's bonus result, none without one.
    std::shared_ptr<BonusOutcome> bonusResult() const;
    const std::shared_ptr<SlotMachineSpec>& spec() const { return spec_; }
    const std::string& themeName() const { return themeName_; }
    std::shared_ptr<BaseLayoutView> controls() const { return controls_.lock(); }
    // The control bar's pick counters, none without a bar.
    std::shared_ptr<ISlotsPickControls> pickControls() const;
    const std::shared_ptr<ResourceBundle>& themeBundle() const { return themeBundle_; }
    // The scheduler "BonusGame", while the screen is on the stage: the games' timers and tweens.
    const std::shared_ptr<MiniProcessManager>& localProcessManager() const { return scheduler_; }
    BaseSignal& showSummaryScreenSignal() { return *showSummaryScreen_; }
    BaseSignal& loadFailedSignal() { return *loadFailed_; }

    // --- The steps of a game's life ---
    // The bar's pick controls up and its pick-win counter at 0, then "BonusInternalIntroStart".
    void showBonusGameInternalIntroStart(std::function<void()> onComplete);
    // Without "ContinuePage" at once; else "ShowContinueScreen", then the first of a touch that
    // ends on the stage and 8 s on the global scheduler, then "HideContinueScreen".
    void showContinueScreen(std::function<void()> onComplete);
    // The bar's pick controls down and its counter at 0, then "ShowBonusInternalOutro"; hands
    // the payload on.
    void showBonusGameInternalOutro(std::function<void(const Value&)> onComplete, const Value& payload);
    // Plays the screen's animation of that name, its targets found by name anywhere in the
    // screen ("this" is the screen), and continues at its end; at once when there is none.
    void playNamedAnimation(std::string_view name, std::function<void()> then);
    // The end of the game: showSummaryScreenSignal with the payload, once.
    void dispatchSummary(const Value& payload);
    bool summaryDispatched() const { return summaryDispatched_; }

    // --- What the game's animation data may call on "this" ---
    void setCurrentWin(double amount);
    void setPicksUsed(double used);
    void setTotalPicks(double total);
    void quickbang();

    // The class by which the animation data reaches the four operations above, and nothing
    // else of the screen; a concrete game's class extends it.
    static ReflectClass reflectClass();

protected:
    void addedToStage() override;
    void registerResources(const std::shared_ptr<ResourceBundle>& ownBundle) override;
    void layoutComplete() override;
    void onViewLoadFailed() override;
    void removeFromStage() override;

private:
    void onContinueTouch(const Event& event);
    void endContinueScreen();
    void removeAndDispose();

    int32_t specId_;
    Value bonusOutcome_;
    std::weak_ptr<BaseLayoutView> controls_;
    std::shared_ptr<ResourceBundle> themeBundle_;
    std::shared_ptr<BaseSignal> showSummaryScreen_;
    std::shared_ptr<BaseSignal> loadFailed_;
    std::shared_ptr<ISlotsService> slots_;
    std::shared_ptr<ProcessManager> processes_;
    std::shared_ptr<MiniProcessManager> scheduler_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<BaseSignal> payoutFinished_, removeBonusGame_;
    std::shared_ptr<SlotMachineSpec> spec_;
    std::string themeName_;
    std::function<void()> continueStep_;
    Connection continueTouch_;
    Connection removal_, payoutRemoval_;
    bool summaryDispatched_ = false;
    bool keepingAlive_ = false;
};

}  // namespace lumi
