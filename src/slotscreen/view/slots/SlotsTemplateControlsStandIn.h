#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screen/view/BaseLayoutView.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"

namespace lumi {

// The slot screen's control bar until the bar itself exists: a plain screen built from the
// bundle "Controls" and its layout "Controls_layout", which takes the screen's calls and keeps
// what they gave.
class SlotsTemplateControlsStandIn : public BaseLayoutView, public ISlotsTemplateControls {
public:
    static constexpr const char* SCREEN_NAME = "Controls";
    static constexpr const char* LAYOUT_NAME = "Controls_layout";

    explicit SlotsTemplateControlsStandIn(int32_t specId);

    void doIntro() override { ++intros; }
    BaseSignal& targetReachedSignal() override { return *targetReached_; }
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
    void hideControls() override { calls.push_back("hideControls"); }
    void showControls() override { calls.push_back("showControls"); }
    BaseSignal& skipButtonSignal() override { return *skipButton_; }
    BaseSignal& betAmountSetSignal() override { return *betAmountSet_; }
    double lineBet() const override { return currentLineBet; }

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

private:
    int32_t specId_;
    bool progressiveEnabled_ = false;
    double lineWinMultiplier_ = 1;
    std::shared_ptr<BaseSignal> targetReached_;
    std::shared_ptr<BaseSignal> hideFreeSpinPromptComplete_;
    std::shared_ptr<BaseSignal> skipButton_;
    std::shared_ptr<BaseSignal> betAmountSet_;
};

}  // namespace lumi
