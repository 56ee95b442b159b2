#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/mediator/ControlsMediator.h"

namespace lumi {

class BaseSignal;
class BlackjackControlsView;
class PopupSignal;
class TableModel;
class TableService;

// The blackjack control bar's controller, on the HUD bar's. It keeps the bet ladder of the
// player's level, turns each change of the player's own hand's enabled buttons into the bar's
// panels and buttons, sends one table request per press (disabling the bar until the next
// list), keeps the total bet on the table shown, and leaves the table from the home button.
//
// A deal the table service refuses at once or that fails later brings the deal button and the
// bet panel back; a refusal for lack of chips also queues the store.
class BlackjackControlsMediator : public ControlsMediator {
public:
    static constexpr double XP_BAR_MIN_WIDTH = 80;
    // The chips display leaves this much of its meter to the icon and the ends.
    static constexpr double CHIPS_METER_INSET = 155;
    static constexpr const char* DEAL_SOUND = "Chips_Bet";
    static constexpr const char* HIT_SOUND = "UI_BetHit";
    static constexpr const char* DOUBLE_DOWN_SOUND = "Chips_DoubleDown";
    static constexpr const char* INSURANCE_SOUND = "Chips_Insurance";
    static constexpr const char* IDLE_STATE = "IDLE";

    void inject(Injector& in) override;
    void postConstruct() override;

    // --- The bet ladder ---
    const std::vector<double>& ladder() const { return ladder_; }
    int32_t selectedIndex() const { return selectedIndex_; }
    // Rebuilds the ladder for the level, keeping the bet selected when it is still offered,
    // else the nearest lower one.
    void updateLadder(double level);

    // --- Presses ---
    void onDeal();
    void onHit();
    void onRaiseBet();
    void onLowerBet();
    void onSplit();
    void onDoubleDown();
    void onStand();
    void onAcceptInsurance();
    void onDeclineInsurance();
    // Why a deal failed: a table service's refusal word, "FAIL", or empty.
    void onDealFailure(const std::string& reason);

    // --- The table model's changes ---
    void onEnabledButtonsChanged(int32_t seat, int32_t hand);
    void onTakeInsurance(double amount);
    void onClearTable();

    // --- The base's hooks ---
    void onHomeButton() override;
    void onLevelChanged(double level) override;
    void onDeviceProfileChanged(const DeviceProfile* profile) override;

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void layoutComplete() override;

    std::shared_ptr<BlackjackControlsView> blackjackView() const;

private:
    void wire(const char* name, void (BlackjackControlsMediator::*press)());
    void listenToTable();
    void playSound(const char* id) const;

    std::shared_ptr<TableService> tableService_;
    std::shared_ptr<TableModel> tableModel_;
    std::shared_ptr<BaseSignal> leave_;
    std::shared_ptr<PopupSignal> showStore_;

    std::vector<double> ladder_;
    int32_t selectedIndex_ = 0;
};

}  // namespace lumi
