/*
 * Implements the slot screen's control bar interface on plain public fields. An inline call from
 * the screen writes a field, adds its name to calls, or does both, and the getters read those
 * fields back, so a test can set the state beforehand and look at the result afterwards. The two
 * tournament pop-up calls keep their completions instead of running them, so the screen's flow
 * waits there until the test calls the kept function. The inline code only hands the signals out
 * by reference and dispatches none, so a spin press or a reached target has to be dispatched from
 * outside.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screen/view/BaseLayoutView.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"

namespace lumi {

// The slot screen's control bar until the bar itself exists: a plain screen built from the
// bundle "Controls" and its layout "Controls_layout", which takes the screen's calls and keeps
// what they gave. Its total bet is its line bet times the bet multiplier.
class SlotsTemplateControlsStandIn : public BaseLayoutView, public ISlotsTemplateControls {
public:
    static constexpr const char* SCREEN_NAME = "Controls";
    static constexpr const char* LAYOUT_NAME = "Controls_layout";

    explicit SlotsTemplateControlsStandIn(int32_t specId);

    void doIntro() override { ++intros; }
    BaseSignal& targetReachedSignal() override { return *targetReached_; }
    // Answers from a public flag that no inline method changes. Setting a win amount starts no
    // count-up here, so a test that needs one in progress sets bangingUp itself.
    bool isBangingUp() const override { return bangingUp; }
    void setBangups(const Value& table, std::shared_ptr<MiniSoundManager> soundManager) override;
    bool progressiveEnabled() const override { return progressiveEnabled_; }
    void setProgressiveEnabled(bool enabled) override { progressiveEnabled_ = enabled; }
    void addPaytableBundleDependency(const std::string& bundleName) override;
    double lineWinMultiplier() const override { return lineWinMultiplier_; }
    void setLineWinMultiplier(double multiplier) override { lineWinMultiplier_ = multiplier; }
    void setWinAmount(double amount) override { winAmount = amount; }
    void quickBangBangupOdometer() override { calls.push_back("quickBangBangupOdometer"); }
    void showFreeSpinPrompt() override { calls.push_back("showFreeSpinPrompt"); }
    // Done at once.
    void hideFreeSpinPrompt() override;
    BaseSignal& hideFreeSpinPromptCompleteSignal() override { return *hideFreeSpinPromptComplete_; }
    // Only recorded: controlsShown keeps its value, so a test that checks for hiding has to look
    // in calls.
    void hideControls() override { calls.push_back("hideControls"); }
    void showControls() override {
        calls.push_back("showControls");
        controlsShown = true;
    }
    BaseSignal& skipButtonSignal() override { return *skipButton_; }
    BaseSignal& betAmountSetSignal() override { return *betAmountSet_; }
    double lineBet() const override { return currentLineBet; }

    BaseSignal& spinButtonSignal() override { return *spinButton_; }
    BaseSignal& spacebarSignal() override { return *spaceBar_; }
    BaseSignal& spinLongPressSignal() override { return *longPress_; }
    BaseSignal& autoplayStopSignal() override { return *autoplayStop_; }
    BaseSignal& checkFtueSignal() override { return *checkFtue_; }

    // The line count has no part in it: a line bet of 5 with a multiplier of 3 gives 15, whatever
    // currentLines holds.
    double getTotalBet() const override { return currentLineBet * betMultiplier; }
    // Bets change only while the bet controls are enabled and no tournament pins the bar.
    bool canChangeBet() const override { return betControlsEnabled && !freeSpinControlsPinned; }
    bool autoPlayEnabled() const override { return autoPlay; }
    void setAutoPlayEnabled(bool enabled) override { autoPlay = enabled; }

    bool hasSpinButton() const override { return spinButtonPresent; }
    // Both flags count, so a bar without a spin button answers false even while spinEnabled is
    // true.
    bool spinButtonEnabled() const override { return spinButtonPresent && spinEnabled; }
    void setSpinButtonText(const std::string& text) override { spinText = text; }
    void enableSpin() override;
    void setHelpButtonEnabled(bool enabled) override { helpEnabled = enabled; }
    // Of the two flags, betControlsEnabled is the one canChangeBet reads. Neither touches
    // spinEnabled, so spinButtonEnabled answers as before.
    void enableBetSpinControls() override { betControlsEnabled = spinControlsEnabled = true; }
    void disableBetSpinControls() override { betControlsEnabled = spinControlsEnabled = false; }
    void showFreeSpinControls() override { freeSpinControlsShown = true; }
    void hideFreeSpinControls() override { freeSpinControlsShown = false; }
    void setFreeSpinControlsAlwaysUp(bool up) override { freeSpinControlsPinned = up; }
    // The cast drops the fraction, so 2.9 is kept as 2 and freeSpinsRemainingAmount then answers
    // 2.0.
    void setFreeSpinsRemainingAmount(double amount) override { freeSpinsUsed = static_cast<int32_t>(amount); }
    void setFreeSpinsTotalAmount(double amount) override { freeSpinsTotal = static_cast<int32_t>(amount); }
    void hideSkipButton() override { skipShown = false; }
    void enableOtherControls() override;
    void hideNonFtueContent() override { nonFtueContentShown = false; }
    void showNonFtueContent() override { nonFtueContentShown = true; }
    // Writes the same field as setWinAmount and leaves no entry in calls, so winAmount alone can't
    // tell which of the two was used.
    void forceWinAmount(double amount) override { winAmount = amount; }
    void showWinAmountAnimation() override { ++winMeterPopups; }

    int32_t lines() const override { return currentLines; }
    double winMeterAmount() const override { return winAmount; }
    double freeSpinsRemainingAmount() const override { return freeSpinsUsed; }
    void hideGameControls() override {
        calls.push_back("hideGameControls");
        gameControlsShown = false;
    }
    void disableOtherControls() override {
        calls.push_back("disableOtherControls");
        ++otherControlsDisabled;
    }
    // Completes when the test calls the kept completion.
    void showTournamentFinished(std::function<void()> onComplete) override {
        calls.push_back("showTournamentFinished");
        // Calling the kept function does not empty it, so tournamentFinishedVisible stays true
        // until closeTournamentFinished. An empty completion is stored as empty, and the pop-up
        // then counts as not visible.
        tournamentFinished = std::move(onComplete);
    }

    void hideWinAmountAnimation() override { calls.push_back("hideWinAmountAnimation"); }
    double winAmountDuration() const override { return countUpDuration; }
    double selectedLineBet() const override { return currentLineBet; }
    void initDefaultLineBet() override { calls.push_back("initDefaultLineBet"); }
    bool tournamentFinishedVisible() const override { return static_cast<bool>(tournamentFinished); }
    void closeTournamentFinished() override {
        calls.push_back("closeTournamentFinished");
        // Drops the completion without running it. A test that wants the screen to go on must call
        // it before the close.
        tournamentFinished = nullptr;
    }
    // Closes when the test calls the kept completion (done first).
    void showTournamentReward(const Value& reward, bool refund, std::function<void()> onComplete,
                              std::function<void()> done) override {
        calls.push_back(refund ? "showTournamentRefund" : "showTournamentAward");
        tournamentReward = reward;
        // Takes over both callbacks, so they outlive this call. Either may be empty and is then
        // skipped. The function stays set after it has run, and a second call would run both
        // callbacks again.
        tournamentRewardClosed = [onComplete = std::move(onComplete), done = std::move(done)] {
            if (done) done();
            if (onComplete) onComplete();
        };
    }

    int32_t specId() const { return specId_; }

    // What the calls gave.
    int intros = 0;
    bool bangingUp = false;
    Value bangups;
    std::shared_ptr<MiniSoundManager> bangupSoundManager;
    std::vector<std::string> paytableDependencies;
    double winAmount = 0;
    // The bar operations called, in order.
    std::vector<std::string> calls;
    double currentLineBet = 1;
    // The test theme's three paylines.
    int32_t currentLines = 3;
    int otherControlsDisabled = 0;
    std::function<void()> tournamentFinished;
    Value tournamentReward;
    std::function<void()> tournamentRewardClosed;
    double countUpDuration = 2;
    // Null until a test sets it, and progressiveBanner then hands out that null.
    std::shared_ptr<ISlotsProgressiveView> banner;
    std::shared_ptr<ISlotsProgressiveView> progressiveBanner() const override { return banner; }

    double betMultiplier = 1;
    bool autoPlay = false;
    bool spinButtonPresent = true;
    bool spinEnabled = false;
    std::string spinText;
    bool gameControlsShown = false;
    bool helpEnabled = false;
    // Off at the start, so canChangeBet answers false until enableBetSpinControls is called or a
    // test sets the flag.
    bool betControlsEnabled = false;
    bool spinControlsEnabled = false;
    bool freeSpinControlsShown = false;
    bool freeSpinControlsPinned = false;
    // Starting at -1 keeps a counter that was never written apart from one that was written as 0.
    int32_t freeSpinsUsed = -1;
    int32_t freeSpinsTotal = -1;
    bool controlsShown = false;
    bool skipShown = true;
    int otherControlsEnabled = 0;
    bool nonFtueContentShown = true;
    int winMeterPopups = 0;

private:
    int32_t specId_;
    bool progressiveEnabled_ = false;
    double lineWinMultiplier_ = 1;
    // The signal getters dereference these pointers without a check, so each must be set before
    // its getter is called.
    std::shared_ptr<BaseSignal> targetReached_;
    std::shared_ptr<BaseSignal> spinButton_, spaceBar_, longPress_, autoplayStop_, checkFtue_;
    std::shared_ptr<BaseSignal> hideFreeSpinPromptComplete_;
    std::shared_ptr<BaseSignal> skipButton_;
    std::shared_ptr<BaseSignal> betAmountSet_;
};

}  // namespace lumi
