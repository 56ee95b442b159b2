#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/view/ControlsView.h"
#include "platform/value/Value.h"

namespace lumi {

class BaseSignal;
class DeluxeSideBarView;
class IClientErrorReporter;
class IGameSpecs;
class IOdometer;
class MiniProcessManager;
class PlayerModel;
class ProcessManager;
class RateAppView;
class SimpleLevelUpView;
class SlotsSideBarView;
class Translation;
class VideoPokerSpec;

// The control bar of a video poker machine, on the HUD bar's base: the Deal and Draw buttons,
// the coins played (1 to MAX_LINES) with their raise and lower buttons, the line bet of the
// player's level, the total bet and the help button. Besides the base's six sub-screens it
// hosts the level-up slide-in, the rating prompt, the tournament side bar (outside any slot
// machine) and the deluxe side bar.
//
// Every change of the coins or the line bet sends the total bet (line bet times coins) on
// betAmountSetSignal, even when it stays the same. Its animations run on its own scheduler
// "GameControls", which lives while the bar is on the stage. Controls the layout lacks are
// none, and what concerns them is skipped.
class VideoPokerControlsView : public ControlsView {
public:
    static constexpr const char* NAME = "VpControls";
    static constexpr const char* LAYOUT = "Controls_layout";
    static constexpr const char* SCHEDULER = "GameControls";
    static constexpr int32_t MAX_LINES = 5;
    static constexpr int32_t SIDE_BAR_SPEC_ID = -1;

    explicit VideoPokerControlsView(int32_t specId);
    ~VideoPokerControlsView() override;

    void inject(Injector& in) override;
    void postConstruct() override;

    // --- The machine ---
    int32_t specId() const { return specId_; }
    void setSpecId(int32_t specId) { specId_ = specId; }
    const std::shared_ptr<VideoPokerSpec>& spec() const { return spec_; }
    // Set before injection, it is used instead of the store's.
    void setSpec(std::shared_ptr<VideoPokerSpec> spec) { spec_ = std::move(spec); }

    // --- Bet ---
    int32_t activeLine() const { return activeLine_; }
    // The coins become the value, the line bet is read again for the player's level and the
    // total is sent.
    void setActiveLine(int32_t coins);
    int32_t lineBet() const { return lineBet_; }
    // The line bet becomes the value and the total is sent.
    void setLineBet(int32_t bet);
    void initLineBetFromLevel(double level);
    int32_t totalBet() const;
    // Shows the total bet on "TotalBet" and sends it on betAmountSetSignal.
    void setTotalBetContextVariable();

    // --- Buttons ---
    void showDealButton();
    void hideDealButton();
    void enablePlayButtons();
    void disablePlayButtons();
    void enableBetButtons();
    void disableBetButtons();

    // A translatable message on "infoMessage2" (id 2) or "infoMessage1" (any other id), played
    // with the animation of its name; nothing when the layout lacks the label.
    void showInfoMessage(int32_t id, std::shared_ptr<Translation> translation, std::vector<Value> parameters = {});

    // --- Signals ---
    // The total bet (a whole number).
    BaseSignal& betAmountSetSignal() const { return *betAmountSet_; }
    BaseSignal& dealButtonSignal() const { return *dealPressed_; }
    BaseSignal& drawButtonSignal() const { return *drawPressed_; }
    // Held for the screen; the bar itself never dispatches them.
    BaseSignal& lowerBetSignal() const { return *lowerBet_; }
    BaseSignal& raiseBetSignal() const { return *raiseBet_; }

    // --- Controls, from layout completion on ---
    const std::shared_ptr<ui::Button>& drawButton() const { return drawButton_; }
    const std::shared_ptr<ui::Button>& dealButton() const { return dealButton_; }
    const std::shared_ptr<ui::Button>& lowerBetButton() const { return lowerBetButton_; }
    const std::shared_ptr<ui::Button>& raiseBetButton() const { return raiseBetButton_; }
    const std::shared_ptr<ui::Button>& helpPaysButton() const { return helpButton_; }
    const std::shared_ptr<IOdometer>& totalBetText() const { return totalBetText_; }

    // --- Sub-screens ---
    const std::shared_ptr<SimpleLevelUpView>& levelUpView() const { return levelUp_; }
    const std::shared_ptr<RateAppView>& rateAppView() const { return rateApp_; }
    const std::shared_ptr<SlotsSideBarView>& tournamentSideBarView() const { return tournamentSideBar_; }
    const std::shared_ptr<DeluxeSideBarView>& sideBarView() const { return sideBar_; }

    // The bar's scheduler while it is on the stage, else none.
    const std::shared_ptr<MiniProcessManager>& gameControlsManager() const { return scheduler_; }

protected:
    void addedToStage() override;
    void collectControls() override;
    void layoutComplete() override;
    void removeFromStage() override;

private:
    double playerLevel() const;

    int32_t specId_;
    std::shared_ptr<VideoPokerSpec> spec_;
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<IClientErrorReporter> errors_;
    std::shared_ptr<PlayerModel> player_;
    std::shared_ptr<ProcessManager> mainScheduler_;
    std::shared_ptr<MiniProcessManager> scheduler_;

    int32_t activeLine_ = 1;
    int32_t lineBet_ = 0;

    std::shared_ptr<BaseSignal> betAmountSet_;
    std::shared_ptr<BaseSignal> dealPressed_;
    std::shared_ptr<BaseSignal> drawPressed_;
    std::shared_ptr<BaseSignal> lowerBet_;
    std::shared_ptr<BaseSignal> raiseBet_;

    std::shared_ptr<ui::Button> drawButton_;
    std::shared_ptr<ui::Button> dealButton_;
    std::shared_ptr<ui::Button> lowerBetButton_;
    std::shared_ptr<ui::Button> raiseBetButton_;
    std::shared_ptr<ui::Button> helpButton_;
    std::shared_ptr<IOdometer> totalBetText_;

    std::shared_ptr<SimpleLevelUpView> levelUp_;
    std::shared_ptr<RateAppView> rateApp_;
    std::shared_ptr<SlotsSideBarView> tournamentSideBar_;
    std::shared_ptr<DeluxeSideBarView> sideBar_;
};

}  // namespace lumi
