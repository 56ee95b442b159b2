#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

class BaseSignal;
class MiniSoundManager;

// What the slot machine screen asks of its control bar. The bar is one of the screen's two
// sub-screens; the screen reaches it only through this, so that a test can give it a stand-in.
class ISlotsTemplateControls {
public:
    virtual ~ISlotsTemplateControls() = default;

    // The bar's part of the machine's intro.
    virtual void doIntro() = 0;
    // Fires when the win counter reaches its target.
    virtual BaseSignal& targetReachedSignal() = 0;
    // The win counter is counting.
    virtual bool isBangingUp() const { return false; }
    // The theme's count-up steps, played on the screen's sound manager.
    virtual void setBangups(const Value& bangups, std::shared_ptr<MiniSoundManager> soundManager) = 0;
    virtual bool progressiveEnabled() const = 0;
    virtual void setProgressiveEnabled(bool enabled) = 0;
    // The bar's paytable loads this bundle too (the theme's, which holds the machine's pages).
    virtual void addPaytableBundleDependency(const std::string& bundleName) = 0;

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
};

}  // namespace lumi
