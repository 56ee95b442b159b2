#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/view/ControlsView.h"
#include "core/view/ChipSpinTarget.h"
#include "slotscreen/view/slots/ISlotsPickControls.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"

namespace lumi {

class BaseSignal;
class GameSettings;
class IDeluxeSideBarView;
class IGameSpecs;
class ISlotsProgressiveView;
class ISlotsSideBarView;
class LocLabel;
class Translation;
class MiniProcessManager;
class ProcessManager;
class SlotMachineSpec;
class SlotsTemplatePaytableView;
class VTGSlotsPlayerModel;

// The control bar of a slot machine screen, on the HUD bar's base: spin, skip, help and bet
// buttons, the win and pick-bonus win counters, the free-spin and pick counters and the total
// bet, and the machine's pop-ups (paytable, rating prompt, level-up, side bars, tournament
// pop-ups, progressive banner) as sub-screens. It holds the machine's bet state, from which
// every spin takes its bet: the line bet, its index into the player's valid line bets and the
// number of lines; the total bet is the line bet times the machine's bet multiplier.
//
// One bar lives at a time (instance()); making a second one while it lives is an error. From
// its construction to its disposal it is a target of flying chips in the slot bar's rank.
//
// Every read of the player's valid line bets at an index goes through validLineBetAt, which
// answers 0 and reports the read when the index is outside the list (an empty list included),
// so that a player without line bets sees a bar at 0 with both bet buttons off.
//
// Animations come from the bar's own "Animation" resource and run on its scheduler
// "SlotsControls"; a name the resource lacks plays nothing, is not tracked and completes
// nothing. Every control but the spin, skip and bet buttons may be missing from a layout.
class SlotsTemplateControlsView : public ControlsView,
                                  public ISlotsTemplateControls,
                                  public ISlotsPickControls,
                                  public ChipSpinTarget {
public:
    static constexpr const char* SCHEDULER = "SlotsControls";
    static constexpr const char* SPIN_TEXT = "{UI.slots_spin}";
    static constexpr const char* STOP_TEXT = "{UI.slots_spin_stop}";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple SlotsTemplateControlsView. This is a singleton.";
    // The sub-screens made by class name, so that the libraries that own them can come later.
    static constexpr const char* RATE_APP_CLASS = "RateAppView";
    static constexpr const char* LEVEL_UP_CLASS = "SimpleLevelUpView";
    static constexpr const char* SIDE_BAR_CLASS = "SlotsSideBarView";
    static constexpr const char* DELUXE_SIDE_BAR_CLASS = "DeluxeSideBarView";
    static constexpr const char* PROGRESSIVE_CLASS = "SlotsProgressiveView";
    static constexpr const char* TOURNAMENT_AWARD_CLASS = "SlotsTournamentCompleteView";
    static constexpr const char* TOURNAMENT_REFUND_CLASS = "SlotsTournamentRefundView";
    static constexpr const char* TOURNAMENT_FINISHED_CLASS = "SlotsTournamentFinishedView";
    static constexpr const char* COMPETITION_AWARD_CLASS = "EndOfCompetitionAwardView";
    static constexpr const char* COMPETITION_INFO_CLASS = "CompetitionInfoView";
    static constexpr const char* COMPETITION_PRIZES_CLASS = "CompetitionPrizesView";

    // The live bar, none when there is none.
    static SlotsTemplateControlsView* instance() { return instance_; }

    // Throws (the live bar untouched) while another bar lives.
    explicit SlotsTemplateControlsView(int32_t specId);
    ~SlotsTemplateControlsView() override;

    void inject(Injector& in) override;
    void postConstruct() override;

    // --- What the slot screen asks of its bar ---
    void doIntro() override {}
    BaseSignal& targetReachedSignal() override { return *targetReached_; }
    void setBangups(const Value& bangups, std::shared_ptr<MiniSoundManager> soundManager) override;
    bool progressiveEnabled() const override { return progressiveEnabled_; }
    void setProgressiveEnabled(bool enabled) override { progressiveEnabled_ = enabled; }
    void addPaytableBundleDependency(const std::string& bundleName) override;

    // --- The machine ---
    int32_t specId() const { return specId_; }
    const std::shared_ptr<SlotMachineSpec>& spec() const { return spec_; }
    // Set before injection, it is used instead of the store's.
    void setSpec(std::shared_ptr<SlotMachineSpec> spec) { spec_ = std::move(spec); }
    const std::shared_ptr<GameSettings>& gameSettings() const { return gameSettings_; }

    // --- Bet state ---
    // The player's valid line bet at the index; 0, with a client error report, for an index
    // outside the list.
    double validLineBetAt(int32_t index) const override;
    std::vector<double> validLineBets() const override;
    int32_t validLineBetCount() const;
    double lineBet() const override { return lineBet_; }
    // Refreshes the total bet and, on a progressive machine, the banner's eligibility.
    void setLineBet(double bet) override;
    int32_t lines() const override { return lines_; }
    void setLines(int32_t lines);
    int32_t betIndex() const override { return betIndex_; }
    // Enables the lower-bet button unless at 0 and the raise-bet button unless at the last
    // valid bet; the line bet stays.
    void setBetIndex(int32_t index) override;
    double getTotalBet() const override;
    void initDefaultLineBet() override;
    double selectedLineBet() const override { return validLineBetAt(betIndex_); }
    int32_t getDefaultLineBetIndex() const override;
    // Writes "totalBet" (and "TotalBet") for the line bet given, the current one without a number.
    void setTotalBetContextVariable(std::optional<double> lineBet = std::nullopt);
    bool canChangeBet() const override;

    // --- Win counters ---
    double winAmount() const;
    double winMeterAmount() const override { return winAmount(); }
    // The tournament pop-ups come later: until then the finished view completes at once.
    void showTournamentFinished(std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
    bool tournamentFinishedVisible() const override { return false; }
    void closeTournamentFinished() override {}
    // Through the award or refund sub-screen; without one, done and the completion at once.
    void showTournamentReward(const Value& reward, bool refund, std::function<void()> onComplete,
                              std::function<void()> done) override;
    void setWinAmount(double amount) override;
    void forceWinAmount(double amount) override;
    double winAmountDuration() const override;
    bool isBangingUp() const override;
    void quickBangBangupOdometer() override;
    void pauseWinBangupOdometer(bool paused);
    void silenceWinBangupOdometer() {}
    double freeSpinWinAmount() const;
    void setFreeSpinWinAmount(double amount) override;
    double pickBonusWinAmount() const;
    void setPickBonusWinAmount(double amount) override;
    void quickBangPickOdometer() override;

    // --- The four counters ---
    double freeSpinsRemainingAmount() const override;
    void setFreeSpinsRemainingAmount(double amount) override;
    double freeSpinsTotalAmount() const override;
    void setFreeSpinsTotalAmount(double amount) override;
    double picksUsedAmount() const;
    void setPicksUsedAmount(double amount) override;
    double picksTotalAmount() const;
    void setPicksTotalAmount(double amount) override;

    // --- Show and hide ---
    void showControls() override;
    void hideControls() override;
    bool autoPlayEnabled() const override { return autoPlayEnabled_; }
    void setAutoPlayEnabled(bool enabled) override;
    void showSkipButton() override;
    void hideSkipButton() override;
    void showSkipButtonText();
    void hideSkipButtonText() override;
    void showWinAmountAnimation() override;
    void hideWinAmountAnimation() override;
    void showPickWinAmountAnimation();
    void hidePickWinAmountAnimation();
    void showFreeSpinControls() override;
    void hideFreeSpinControls() override;
    void showPickControls() override;
    void hidePickControls() override;
    void showFreeSpinPrompt() override;
    void hideFreeSpinPrompt() override;
    void showGameControls();
    void hideGameControls() override;
    void showNonFtueContent() override;
    void hideNonFtueContent() override;
    bool freeSpinControlsAlwaysUp() const { return freeSpinControlsAlwaysUp_; }
    void setFreeSpinControlsAlwaysUp(bool up) override { freeSpinControlsAlwaysUp_ = up; }
    bool controlsVisible() const { return controlsVisible_; }
    bool gameControlsShown() const { return gameControlsShown_; }
    bool freeSpinControlsVisible() const { return freeSpinControlsVisible_; }
    bool pickControlsVisible() const { return pickControlsVisible_; }

    // --- Enabling ---
    void enableBetSpinControls() override;
    void disableBetSpinControls() override;
    bool spinBetControlsEnabled() const { return spinBetControlsEnabled_; }
    void enableSkipButton() override;
    void disableSkipButton() override;
    void enableLowerBetButton();
    void disableLowerBetButton();
    void enableRaiseBetButton();
    void disableRaiseBetButton();
    void showMaxBetButton() override;
    void hideMaxBetButton() override;
    void disableOtherControls() override;
    void enableOtherControls() override;
    // Writes "spinButtonText" as the translation of the text (SPIN_TEXT, STOP_TEXT).
    void setSpinButtonText(const std::string& text) override;
    // The spin label, and the game controls shown.
    void enableSpin() override;
    double lineWinMultiplier() const override { return lineWinMultiplier_; }
    void setLineWinMultiplier(double multiplier) override { lineWinMultiplier_ = multiplier; }

    // --- Where flying chips land ---
    std::shared_ptr<DisplayObject> chipSpinTarget() const override { return creditChip_; }
    void playChipBounce() override;
    void bangUpChips(double chips, double duration) override;
    // "infoMessage2" for id 2, "infoMessage1" for any other.
    void showInfoMessage(int32_t id, std::shared_ptr<Translation> translation, std::vector<Value> parameters = {});

    // --- Accessors ---
    const std::shared_ptr<SlotsTemplatePaytableView>& paytableView() const { return paytable_; }
    const std::shared_ptr<BaseLayoutView>& rateAppView() const { return rateApp_; }
    const std::shared_ptr<BaseLayoutView>& levelUpView() const { return levelUp_; }
    const std::shared_ptr<BaseLayoutView>& tournamentSideBarView() const { return tournamentSideBar_; }
    const std::shared_ptr<BaseLayoutView>& deluxeSideBarView() const { return deluxeSideBar_; }
    const std::shared_ptr<BaseLayoutView>& progressiveView() const { return progressive_; }
    const std::shared_ptr<BaseLayoutView>& tournamentAwardView() const { return tournamentAward_; }
    const std::shared_ptr<BaseLayoutView>& tournamentRefundView() const { return tournamentRefund_; }
    const std::shared_ptr<BaseLayoutView>& tournamentFinishedView() const { return tournamentFinished_; }
    // The competition pop-ups, made only in the second product variant ("isPMX").
    const std::shared_ptr<BaseLayoutView>& competitionAwardView() const { return competitionAward_; }
    const std::shared_ptr<BaseLayoutView>& competitionInfoView() const { return competitionInfo_; }
    const std::shared_ptr<BaseLayoutView>& competitionPrizesView() const { return competitionPrizes_; }
    const std::shared_ptr<DisplayObject>& creditChip() const { return creditChip_; }
    const std::shared_ptr<DisplayObject>& maxBet() const { return maxBet_; }
    const std::shared_ptr<DisplayObject>& facebookButtonGroup() const { return facebookButtonGroup_; }
    const std::shared_ptr<DisplayObject>& facebookReward() const { return facebookReward_; }
    const std::shared_ptr<DisplayObject>& playerChipsBar() const { return playerChipsBar_; }
    const std::shared_ptr<ui::Button>& helpPaysButton() const { return helpButton_; }
    const std::shared_ptr<ui::Button>& spinButton() const { return spinButton_; }
    bool hasSpinButton() const override { return spinButton_ != nullptr; }
    bool spinButtonEnabled() const override;
    void setHelpButtonEnabled(bool enabled) override { setButtonEnabled(helpButton_, enabled); }
    const std::shared_ptr<ui::Button>& skipButton() const { return skipButton_; }
    const std::shared_ptr<ui::Button>& lowerBetButton() const { return lowerBetButton_; }
    const std::shared_ptr<ui::Button>& raiseBetButton() const { return raiseBetButton_; }
    const std::shared_ptr<IOdometer>& winAmountOdometer() const { return winOdometer_; }
    const std::shared_ptr<IOdometer>& pickWinAmountOdometer() const { return pickOdometer_; }
    const std::shared_ptr<MiniProcessManager>& localProcessManager() const { return scheduler_; }

    // --- Signals, without values unless said ---
    BaseSignal& spinButtonSignal() override { return *spinPressed_; }
    // A long press on the spin button.
    BaseSignal& spinLongPressSignal() override { return *spinLongPress_; }
    BaseSignal& skipButtonSignal() override { return *skipButtonSignal_; }
    BaseSignal& autoplayStopSignal() override { return *autoplayStop_; }
    BaseSignal& spacebarSignal() override { return *spacebar_; }
    BaseSignal& lowerBetSignal() { return *lowerBet_; }
    BaseSignal& raiseBetSignal() { return *raiseBet_; }
    // The new line bet.
    BaseSignal& betAmountSetSignal() override { return *betAmountSet_; }
    BaseSignal& checkFtueSignal() override { return *checkFtue_; }
    BaseSignal& showControlsCompleteSignal() { return *showControlsComplete_; }
    BaseSignal& hideControlsCompleteSignal() { return *hideControlsComplete_; }
    BaseSignal& showFreeSpinControlsCompleteSignal() { return *showFreeSpinControlsComplete_; }
    BaseSignal& hideFreeSpinControlsCompleteSignal() { return *hideFreeSpinControlsComplete_; }
    BaseSignal& showFreeSpinPromptCompleteSignal() { return *showFreeSpinPromptComplete_; }
    BaseSignal& hideFreeSpinPromptCompleteSignal() override { return *hideFreeSpinPromptComplete_; }

protected:
    void addedToStage() override;
    void layoutComplete() override;
    void collectControls() override;
    void removeFromStage() override;
    void onDispose() override;

private:
    // Plays an animation of the bar's resource (on the control, else by its names) and tracks
    // it under the name given (none: untracked); the completion runs when it ends. A name the
    // resource lacks plays nothing.
    std::shared_ptr<Animation> play(std::string_view animation, const std::shared_ptr<DisplayObject>& on,
                                    std::string_view trackAs, std::function<void()> completed = {});
    void complete(std::string_view tracked);
    bool tracked(std::string_view name) const;
    void writeCounter(const char* tag, double amount);
    double readCounter(const char* tag) const;
    void setButtonEnabled(const std::shared_ptr<ui::Button>& button, bool enabled);
    void setVisible(const std::shared_ptr<DisplayObject>& control, bool visible);
    void setBonusWinAmount(const std::shared_ptr<IOdometer>& counter, double amount, const char* progressValue,
                           const std::shared_ptr<DisplayObject>& popup);
    static void countTo(IOdometer& counter, double amount);
    void quickBang(const std::shared_ptr<IOdometer>& counter);
    void reportClientError(const std::string& message) const;
    std::shared_ptr<ISlotsSideBarView> tournamentSideBar() const;
    std::shared_ptr<IDeluxeSideBarView> deluxeSideBar() const;
    std::shared_ptr<ISlotsProgressiveView> progressiveBanner() const override;

    static SlotsTemplateControlsView* instance_;

    int32_t specId_;
    std::shared_ptr<SlotMachineSpec> spec_;
    std::shared_ptr<GameSettings> gameSettings_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<ProcessManager> mainScheduler_;
    std::weak_ptr<Injector> injector_;
    bool isPMX_ = false;
    bool subViewsMade_ = false;
    bool postConstructed_ = false;

    int32_t lines_ = 0;
    double lineBet_ = 0;
    int32_t betIndex_ = 0;
    bool autoPlayEnabled_ = false;
    bool spinBetControlsEnabled_ = false;
    bool controlsVisible_ = false;
    bool gameControlsShown_ = true;
    bool freeSpinControlsVisible_ = true;
    bool pickControlsVisible_ = true;
    bool freeSpinControlsAlwaysUp_ = false;
    bool progressiveEnabled_ = false;
    double lineWinMultiplier_ = 1;

    std::shared_ptr<MiniProcessManager> scheduler_;
    ChipSpinTarget::Registration chipSpinPlace_;

    std::shared_ptr<SlotsTemplatePaytableView> paytable_;
    std::shared_ptr<BaseLayoutView> rateApp_;
    std::shared_ptr<BaseLayoutView> levelUp_;
    std::shared_ptr<BaseLayoutView> tournamentSideBar_;
    std::shared_ptr<BaseLayoutView> deluxeSideBar_;
    std::shared_ptr<BaseLayoutView> progressive_;
    std::shared_ptr<BaseLayoutView> tournamentAward_;
    std::shared_ptr<BaseLayoutView> tournamentRefund_;
    std::shared_ptr<BaseLayoutView> tournamentFinished_;
    std::shared_ptr<BaseLayoutView> competitionAward_;
    std::shared_ptr<BaseLayoutView> competitionInfo_;
    std::shared_ptr<BaseLayoutView> competitionPrizes_;

    std::shared_ptr<ui::Button> spinButton_;
    std::shared_ptr<ui::Button> skipButton_;
    std::shared_ptr<ui::Button> helpButton_;
    std::shared_ptr<ui::Button> lowerBetButton_;
    std::shared_ptr<ui::Button> raiseBetButton_;
    std::shared_ptr<ui::Button> facebookConnectButton_;
    std::shared_ptr<ui::Button> smBuyButton_;
    std::shared_ptr<DisplayObject> maxBet_;
    std::shared_ptr<IOdometer> winOdometer_;
    std::shared_ptr<IOdometer> pickOdometer_;
    std::shared_ptr<IOdometer> totalBetText_;
    std::shared_ptr<DisplayObject> winAmountPopup_;
    std::shared_ptr<DisplayObject> pickWinAmountPopup_;
    std::shared_ptr<DisplayObject> freeSpinsPopup_;
    std::shared_ptr<DisplayObject> picksPopup_;
    std::shared_ptr<DisplayObject> playerChipsBar_;
    std::shared_ptr<DisplayObject> creditChip_;
    std::shared_ptr<DisplayObject> facebookButtonGroup_;
    std::shared_ptr<DisplayObject> facebookReward_;
    std::shared_ptr<DisplayObject> homeArea_;

    std::shared_ptr<BaseSignal> targetReached_;
    std::shared_ptr<BaseSignal> spinPressed_;
    std::shared_ptr<BaseSignal> spinLongPress_;
    std::shared_ptr<BaseSignal> skipButtonSignal_;
    std::shared_ptr<BaseSignal> autoplayStop_;
    std::shared_ptr<BaseSignal> spacebar_;
    std::shared_ptr<BaseSignal> lowerBet_;
    std::shared_ptr<BaseSignal> raiseBet_;
    std::shared_ptr<BaseSignal> betAmountSet_;
    std::shared_ptr<BaseSignal> checkFtue_;
    std::shared_ptr<BaseSignal> showControlsComplete_;
    std::shared_ptr<BaseSignal> hideControlsComplete_;
    std::shared_ptr<BaseSignal> showFreeSpinControlsComplete_;
    std::shared_ptr<BaseSignal> hideFreeSpinControlsComplete_;
    std::shared_ptr<BaseSignal> showFreeSpinPromptComplete_;
    std::shared_ptr<BaseSignal> hideFreeSpinPromptComplete_;
};

}  // namespace lumi
