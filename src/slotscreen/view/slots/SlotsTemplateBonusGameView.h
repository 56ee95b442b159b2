#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/value/Value.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

class BaseSignal;
class ISlotsService;
class ResourceBundle;
class SlotsProgressiveJackpot;

// The base of a machine's bonus games (pick, wheel), made with the machine's id, the bonus
// outcome, the control bar (or none) and the theme's bundle. On its own it is a one-tap pick:
// its layout's button "PickButton" ends the game, firing showSummaryScreenSignal once with a
// transition payload whose body is the list of jackpots won (empty unless a list was given).
//
// While on the stage it holds the slots service's automatic keep-alive; it takes itself off
// the stage when a payout frame has finished ("SlotsPayoutFrameFinishedSignal") and off the
// stage and disposed on "RemoveBonusGameSignal". A load that fails fires loadFailedSignal
// before the screen removes itself.
class SlotsTemplateBonusGameView : public BaseLayoutView {
public:
    static constexpr const char* CLASS_NAME = "SlotsTemplateBonusGameView";
    static constexpr const char* SCREEN_NAME = "BonusGame";
    static constexpr const char* PICK_BUTTON = "PickButton";

    SlotsTemplateBonusGameView(int32_t specId, Value bonusOutcome, std::weak_ptr<BaseLayoutView> controls,
                               std::shared_ptr<ResourceBundle> themeBundle);

    void inject(Injector& in) override;

    int32_t specId() const { return specId_; }
    const Value& bonusOutcome() const { return bonusOutcome_; }
    std::shared_ptr<BaseLayoutView> controls() const { return controls_.lock(); }
    const std::shared_ptr<ResourceBundle>& themeBundle() const { return themeBundle_; }
    // Fires when the game is over, with the jackpots won in it.
    BaseSignal& showSummaryScreenSignal() { return *showSummaryScreen_; }
    BaseSignal& loadFailedSignal() { return *loadFailed_; }
    // The jackpots the pick reports as won.
    void setJackpotsWon(std::vector<std::shared_ptr<SlotsProgressiveJackpot>> jackpots) {
        jackpotsWon_ = std::move(jackpots);
    }
    // The tap on the pick: the summary, once.
    void pick();
    bool picked() const { return picked_; }

protected:
    void addedToStage() override;
    void layoutComplete() override;
    void onViewLoadFailed() override;
    void removeFromStage() override;

private:
    int32_t specId_;
    Value bonusOutcome_;
    std::weak_ptr<BaseLayoutView> controls_;
    std::shared_ptr<ResourceBundle> themeBundle_;
    std::shared_ptr<BaseSignal> showSummaryScreen_;
    std::shared_ptr<BaseSignal> loadFailed_;
    std::shared_ptr<ISlotsService> slots_;
    std::shared_ptr<BaseSignal> payoutFinished_, removeBonusGame_;
    std::vector<std::shared_ptr<SlotsProgressiveJackpot>> jackpotsWon_;
    bool picked_ = false;
    bool keepingAlive_ = false;
};

}  // namespace lumi
