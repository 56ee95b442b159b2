#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/view/ControlsView.h"
#include "core/view/ChipSpinTarget.h"
#include "platform/value/Value.h"

namespace lumi {

class DeluxeSideBarView;
class IBlackjackTableView;
class IOdometer;
class LevelUpView;
class RateAppView;
class SlotsSideBarView;
class TableModel;
class TableSpec;
class VTGSlotsPlayerModel;

// The blackjack table's control bar, the table screen's sub-screen "Controls": the shared HUD
// bar with the bet ladder's odometer and its raise and lower buttons, the deal and hit buttons,
// and three panels that slide in and out (bet, insurance, play). The bar decides nothing: its
// mediator turns the server's list of enabled buttons for the player's hand into panels and
// buttons, and every press disables the whole bar until the next list arrives.
//
// One lives at a time (instance()); making a second one while it lives is an error. While it
// lives the chips that fly anywhere outside the lobby land on its "CreditChip".
//
// The table screen makes the bar in its own constructor and outlives it; the bar keeps the
// screen and, from construction, the screen's table spec.
//
// Controls the layout lacks are none, and what concerns them is skipped.
class BlackjackControlsView : public ControlsView, public ChipSpinTarget {
public:
    static constexpr const char* NAME = "BlackjackControls";
    static constexpr const char* LAYOUT = "Controls_layout";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple BlackjackControlsView. This is a singleton.";
    static constexpr const char* CHIP_BOUNCE = "HUDBounce";
    static constexpr int32_t SIDE_BAR_SPEC_ID = -1;
    // The double-down indicator's pop in and fade out, in seconds.
    static constexpr double INDICATOR_TIME = 0.25;
    // The button names of the server's lists that the bar reads itself.
    static constexpr std::string_view DOUBLE_DOWN = "DOUBLE_DOWN";
    static constexpr std::string_view SPLIT = "SPLIT";

    // A hand's own list of enabled button names, shared with the table model.
    using ButtonList = std::shared_ptr<std::vector<std::string>>;

    // Throws lumi::Error SINGLETON_ERROR while another blackjack bar lives.
    explicit BlackjackControlsView(IBlackjackTableView& tableView);
    ~BlackjackControlsView() override;

    // The live blackjack bar, or none.
    static BlackjackControlsView* instance() { return instance_; }

    void inject(Injector& in) override;
    // Clears instance() first.
    void dispose() override;

    IBlackjackTableView& tableView() const { return *tableView_; }
    // The table screen's spec as it was when the bar was made (asked again while none).
    std::shared_ptr<TableSpec> spec() const;

    // --- The hosted screens ---
    const std::shared_ptr<LevelUpView>& levelUpView() const { return levelUpView_; }
    const std::shared_ptr<RateAppView>& rateUsView() const { return rateUsView_; }
    const std::shared_ptr<SlotsSideBarView>& tournamentSideBarView() const { return tournamentSideBarView_; }
    const std::shared_ptr<DeluxeSideBarView>& sideBarView() const { return sideBarView_; }

    // --- State ---
    double selectedBetAmount() const { return selectedBetAmount_; }
    // Stores it and shows it at once on the bet odometer.
    void setSelectedBetAmount(double amount);
    const ButtonList& enabledButtons() const { return enabledButtons_; }
    void setEnabledButtons(ButtonList buttons) { enabledButtons_ = std::move(buttons); }
    bool isDoubleDownAllowed() const;
    bool isSplitAllowed() const;
    // Half the selected bet is covered by the player's table balance.
    bool isInsuranceAllowed() const;
    double lastInsurance() const { return lastInsurance_; }
    void setLastInsurance(double amount) { lastInsurance_ = amount; }
    // The bet to repeat: the table's minimum for the first bet at this table, else the
    // player's last bet; kept within the table's limits and written back to the player.
    double lastBetAmount();

    // --- Buttons and panels ---
    void showDealButton();
    void hideDealButton();
    // Enables / disables the hit button, which stays visible.
    void showHitButton();
    void hideHitButton();
    void showBetPanel(bool now = false);
    void hideBetPanel(bool now = false);
    void enableBetPanel();
    void disableBetPanel();
    void showInsurancePanel(bool now = false);
    void hideInsurancePanel(bool now = false);
    void enableInsurancePanel();
    void disableInsurancePanel();
    void showPlayPanel(bool now = false);
    void hidePlayPanel(bool now = false);
    void enablePlayPanel();
    void disablePlayPanel();
    // Drops the bar's reference to the list, hides the deal button and disables the hit
    // button and every panel's buttons; the panels stay where they are.
    void disable();
    // The bets on the table plus the insurance taken, or the selected bet on an empty table,
    // shown at once on the bet odometer.
    void updateTotalBet();
    void showDoubleDownIndicator();
    void hideDoubleDownIndicator();
    // The table is cleared: the double-down indicator goes.
    void clear();

    // --- The chips' landing (ChipSpinTarget) ---
    std::shared_ptr<DisplayObject> chipSpinTarget() const override { return creditChip_; }
    void playChipBounce() override;
    void bangUpChips(double chips, double duration) override;

    // --- Controls, from layout completion on ---
    const std::shared_ptr<DisplayObject>& creditChip() const { return creditChip_; }
    const std::shared_ptr<ui::Button>& dealButton() const { return dealButton_; }
    const std::shared_ptr<ui::Button>& hitButton() const { return hitButton_; }
    const std::shared_ptr<ui::Button>& raiseBetButton() const { return raiseBetButton_; }
    const std::shared_ptr<ui::Button>& lowerBetButton() const { return lowerBetButton_; }
    const std::shared_ptr<ui::Button>& doubleDownButton() const { return doubleDownButton_; }
    const std::shared_ptr<ui::Button>& splitButton() const { return splitButton_; }
    const std::shared_ptr<ui::Button>& standButton() const { return standButton_; }
    const std::shared_ptr<ui::Button>& acceptButton() const { return acceptButton_; }
    const std::shared_ptr<ui::Button>& declineButton() const { return declineButton_; }
    const std::shared_ptr<IOdometer>& betAmountOdometer() const { return betAmountOdometer_; }
    const std::shared_ptr<DisplayObject>& betPanel() const { return betPanel_; }
    const std::shared_ptr<DisplayObject>& insurancePanel() const { return insurancePanel_; }
    const std::shared_ptr<DisplayObject>& playPanel() const { return playPanel_; }
    const std::shared_ptr<DisplayObject>& doubleDownIndicator() const { return doubleDownIndicator_; }
    // The screen's "Variables"; null before the layout completes or without the resource.
    const Value& variables() const { return variables_; }

    const std::shared_ptr<VTGSlotsPlayerModel>& playerModel() const { return playerModel_; }
    const std::shared_ptr<TableModel>& tableModel() const { return tableModel_; }

protected:
    void layoutComplete() override;
    void collectControls() override;
    void removeFromStage() override;
    void onDispose() override;

private:
    struct LabelPair;
    struct Panel;

    void makeSubScreens();
    void watchLabelPairs();
    // Shows the pair's entry 0 or 1 by the button's state, or neither for an invisible button.
    void refreshLabelPair(const LabelPair& pair) const;
    // Sets the button's enabled or visible state; a button with a label pair then raises
    // "change" on itself so that its pair follows.
    void setEnabled(const std::shared_ptr<ui::Button>& button, bool enabled);
    void setVisible(const std::shared_ptr<ui::Button>& button, bool visible);
    double variable(std::string_view key) const;
    void showPanel(const Panel& panel, double x, bool now);
    void hidePanel(const Panel& panel, bool now);
    void enablePanel(const Panel& panel);
    void stopTweens();
    bool holds(std::string_view name) const;

    static BlackjackControlsView* instance_;

    IBlackjackTableView* tableView_;
    std::shared_ptr<TableSpec> spec_;
    std::shared_ptr<VTGSlotsPlayerModel> playerModel_;
    std::shared_ptr<TableModel> tableModel_;
    ChipSpinTarget::Registration chipSpinPlace_;
    bool subScreensMade_ = false;
    bool disposing_ = false;

    double selectedBetAmount_ = 0;
    ButtonList enabledButtons_;
    double lastInsurance_ = 0;

    std::shared_ptr<LevelUpView> levelUpView_;
    std::shared_ptr<RateAppView> rateUsView_;
    std::shared_ptr<SlotsSideBarView> tournamentSideBarView_;
    std::shared_ptr<DeluxeSideBarView> sideBarView_;

    std::shared_ptr<DisplayObject> creditChip_;
    std::shared_ptr<ui::Button> dealButton_;
    std::shared_ptr<ui::Button> hitButton_;
    std::shared_ptr<ui::Button> raiseBetButton_;
    std::shared_ptr<ui::Button> lowerBetButton_;
    std::shared_ptr<ui::Button> doubleDownButton_;
    std::shared_ptr<ui::Button> splitButton_;
    std::shared_ptr<ui::Button> standButton_;
    std::shared_ptr<ui::Button> acceptButton_;
    std::shared_ptr<ui::Button> declineButton_;
    std::shared_ptr<IOdometer> betAmountOdometer_;
    std::shared_ptr<DisplayObject> betPanel_;
    std::shared_ptr<DisplayObject> insurancePanel_;
    std::shared_ptr<DisplayObject> playPanel_;
    std::shared_ptr<DisplayObject> doubleDownIndicator_;
    Value variables_;
    std::vector<std::shared_ptr<LabelPair>> labelPairs_;
};

}  // namespace lumi
