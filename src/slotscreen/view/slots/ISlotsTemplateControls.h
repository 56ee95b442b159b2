#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

class BaseSignal;
class ISlotsProgressiveView;
class MiniSoundManager;

// What the slot machine screen and its flow controller ask of the control bar. The bar is one
// of the screen's two sub-screens; both reach it only through this, so that a test can give it
// a stand-in.
class ISlotsTemplateControls {
public:
    virtual ~ISlotsTemplateControls() = default;

    // The bar's part of the machine's intro.
    virtual void doIntro() = 0;
    // Fires when the win counter reaches its target.
    virtual BaseSignal& targetReachedSignal() = 0;
    // The theme's count-up steps, played on the screen's sound manager.
    virtual void setBangups(const Value& bangups, std::shared_ptr<MiniSoundManager> soundManager) = 0;
    virtual bool progressiveEnabled() const = 0;
    virtual void setProgressiveEnabled(bool enabled) = 0;
    // The bar's paytable loads this bundle too (the theme's, which holds the machine's pages).
    virtual void addPaytableBundleDependency(const std::string& bundleName) = 0;

    // --- What the flow hears of the bar ---
    // A press of the spin button; a swipe on the reels dispatches it too.
    virtual BaseSignal& spinButtonSignal() = 0;
    virtual BaseSignal& spacebarSignal() = 0;
    // A long press on the spin button (the start of auto play).
    virtual BaseSignal& spinLongPressSignal() = 0;
    // The auto-play stop button, the help button and the bet buttons while auto play runs.
    virtual BaseSignal& autoplayStopSignal() = 0;
    // The bar asks for the first-time player's check.
    virtual BaseSignal& checkFtueSignal() = 0;

    // --- Bet state (the line bet is below) ---
    // The line bet times the machine's bet multiplier.
    virtual double getTotalBet() const = 0;
    virtual bool canChangeBet() const = 0;
    // Auto play outlives the flow's states, so the bar keeps it.
    virtual bool autoPlayEnabled() const = 0;
    virtual void setAutoPlayEnabled(bool enabled) = 0;

    // --- Buttons and groups, as the flow's states set them ---
    virtual bool hasSpinButton() const = 0;
    virtual bool spinButtonEnabled() const = 0;
    virtual void setSpinButtonText(const std::string& text) = 0;
    // The spin button enabled and the game controls shown.
    virtual void enableSpin() = 0;
    virtual void setHelpButtonEnabled(bool enabled) = 0;
    virtual void enableBetSpinControls() = 0;
    virtual void disableBetSpinControls() = 0;
    virtual void showFreeSpinControls() = 0;
    virtual void hideFreeSpinControls() = 0;
    // Pinned up, the free-spin controls count a tournament's spins.
    virtual void setFreeSpinControlsAlwaysUp(bool up) = 0;
    virtual void setFreeSpinsRemainingAmount(double amount) = 0;
    virtual void setFreeSpinsTotalAmount(double amount) = 0;
    virtual void hideSkipButton() = 0;
    // The side bar's, buy, connect and help buttons.
    virtual void enableOtherControls() = 0;
    // What a first-time player does not see before the tutorial spins are over.
    virtual void hideNonFtueContent() = 0;
    virtual void showNonFtueContent() = 0;

    // --- Win meter ---
    // Shows the amount at once, without counting.
    virtual void forceWinAmount(double amount) = 0;
    virtual void showWinAmountAnimation() = 0;
    virtual bool isBangingUp() const = 0;

    // --- What the win highlights set ---
    // The multiplier of the line win being shown; the bar only keeps it.
    virtual double lineWinMultiplier() const = 0;
    virtual void setLineWinMultiplier(double multiplier) = 0;
    // The win meter: above 0 it counts up to the amount, anything else shows 0 at once.
    virtual void setWinAmount(double amount) = 0;
    // Ends a running win count-up at once.
    virtual void quickBangBangupOdometer() = 0;
    // The free-spin prompt; hiding it dispatches hideFreeSpinPromptCompleteSignal at its end.
    virtual void showFreeSpinPrompt() = 0;
    virtual void hideFreeSpinPrompt() = 0;
    virtual BaseSignal& hideFreeSpinPromptCompleteSignal() = 0;
    // The bar's buttons, behind the reel blocker and back.
    virtual void hideControls() = 0;
    virtual void showControls() = 0;
    // The skip button was pressed; a new line bet was set (the bet as its value).
    virtual BaseSignal& skipButtonSignal() = 0;
    virtual BaseSignal& betAmountSetSignal() = 0;
    // The current line bet.
    virtual double lineBet() const = 0;

    // --- What the spin cycle sets and reads ---
    // The paylines played (the machine's payline count unless a bar says less).
    virtual int32_t lines() const = 0;
    // The win meter's amount: the target of a running count, else what it shows.
    virtual double winMeterAmount() const = 0;
    // A tournament's spins used so far.
    virtual double freeSpinsRemainingAmount() const = 0;
    // Win meter and bet buttons out of the way while the reels spin.
    virtual void hideGameControls() = 0;
    // The side bar's, buy, connect and help buttons.
    virtual void disableOtherControls() = 0;
    // Shows the tournament-finished view; the completion runs when it is done.
    virtual void showTournamentFinished(std::function<void()> onComplete) = 0;
    // The progressive jackpot banner; none on a machine without one.
    virtual std::shared_ptr<ISlotsProgressiveView> progressiveBanner() const { return nullptr; }

    // --- What the bonus game, the tournament end and a level-up ask ---
    virtual void hideWinAmountAnimation() = 0;
    // Seconds the win count-up takes.
    virtual double winAmountDuration() const = 0;
    // The valid line bet at the bar's bet index (0 outside the list).
    virtual double selectedLineBet() const = 0;
    // Chooses the bet again from the player's default line bet and valid line bets.
    virtual void initDefaultLineBet() = 0;
    virtual bool tournamentFinishedVisible() const = 0;
    // Closes the tournament-finished view without its completion.
    virtual void closeTournamentFinished() = 0;
    // The award (or, with refund, the refund) pop-up for a tournament's result: done, then the
    // completion, once it has closed.
    virtual void showTournamentReward(const Value& reward, bool refund, std::function<void()> onComplete,
                                      std::function<void()> done) = 0;
};

}  // namespace lumi
