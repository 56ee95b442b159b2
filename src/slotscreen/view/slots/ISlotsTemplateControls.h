#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

class BaseSignal;
class MiniSoundManager;

// What the slot machine screen asks of its control bar. The bar is one of the screen's two
// sub-screens; the screen and its flow controller reach it only through this, so that a
// stand-in can take its place until the bar itself is built.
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
    virtual BaseSignal& spaceBarSignal() = 0;
    // A long press on the spin button (the start of auto play).
    virtual BaseSignal& spinLongPressSignal() = 0;
    // The auto-play stop button, the help button and the bet buttons while auto play runs.
    virtual BaseSignal& autoplayStopSignal() = 0;
    // The bar asks for the first-time player's check.
    virtual BaseSignal& checkFtueSignal() = 0;

    // --- Bet state ---
    virtual double lineBet() const = 0;
    // The line bet times the machine's bet multiplier.
    virtual double totalBet() const = 0;
    virtual bool canChangeBet() const = 0;
    // Auto play outlives the flow's states, so the bar keeps it.
    virtual bool autoPlayEnabled() const = 0;
    virtual void setAutoPlayEnabled(bool enabled) = 0;

    // --- Buttons and groups, as the flow's states set them ---
    virtual bool hasSpinButton() const = 0;
    virtual bool spinButtonEnabled() const = 0;
    virtual void setSpinButtonText(const std::string& text) = 0;
    // The spin button enabled with that text, and the game controls shown.
    virtual void enableSpin(const std::string& text) = 0;
    virtual void setHelpButtonEnabled(bool enabled) = 0;
    virtual void setBetControlsEnabled(bool enabled) = 0;
    virtual void setSpinControlsEnabled(bool enabled) = 0;
    virtual void hideFreeSpinControls() = 0;
    // Shown; pinned up, they count a tournament's spins.
    virtual void showFreeSpinControls(bool pinned) = 0;
    virtual void setFreeSpinCounters(int32_t used, int32_t total) = 0;
    virtual void showControls() = 0;
    virtual void hideSkipButton() = 0;
    // The side bar's, buy, connect and help buttons.
    virtual void enableOtherControls() = 0;
    // What a first-time player does not see before the tutorial spins are over.
    virtual void hideNonFtueContent() = 0;
    virtual void showNonFtueContent() = 0;

    // --- Win meter ---
    // Shows the amount, counting up to it or at once.
    virtual void setWinAmount(double amount, bool countUp) = 0;
    virtual void playWinMeterPopup() = 0;
    virtual bool isCountingUp() const = 0;
};

}  // namespace lumi
