#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/time/WallClockTimers.h"
#include "server/model/BaseGameModel.h"
#include "server/service/ITableGames.h"
#include "tables/dataModel/SeatData.h"
#include "tables/model/CompletionSignal.h"
#include "tables/model/TableModelSignals.h"

namespace lumi {

class ResetTableCommandSignal;
class TableSpec;
class TimedCall;

// The client's picture of the one blackjack table the player sits at: eight seat slots with
// the dealer in slot 0, each seat's hands with their cards, bets and values, whose turn it is,
// the round, the shoe and the table's spec. The table service rebuilds it from snapshots and
// the action commands change it one game action at a time; every change is announced on one
// of its signals (only while enableSignals), most with a completion signal that the screen
// dispatches once it has shown the change.
//
// Seat numbers (0 to 7), hand numbers (0 to 3) and card indexes come from the server: an
// operation on an empty slot, a hand the seat does not hold or a number out of range does
// nothing and raises nothing.
//
// It also owns the table's poll (a tick a second on the main scheduler while the screen
// plays) and the watchdog of the current game action, which resets a stuck table.
class TableModel : public BaseGameModel, public ITableModel, public TableModelSignals {
public:
    static constexpr int32_t MAX_SEATS = 8;
    static constexpr int32_t DEALER_SEAT_NUMBER = 0;
    static constexpr int32_t TUTORIAL_TABLE_ID = 9999;
    // Seconds between two polls.
    static constexpr double TABLE_UPDATE_DELAY = 1;
    static constexpr std::string_view UPDATE_NAME = "TableModel-updateTable";
    static constexpr std::string_view POLL_SIGNAL = "GetTableCommandSignal";
    static constexpr std::string_view CANCEL_POLL_SIGNAL = "CancelGetTableCommandSignal";
    // The watchdog's time without a current action.
    static constexpr int32_t DEFAULT_ACTION_TIME_OUT = 8000;
    // The button names the server gives per hand.
    static constexpr std::string_view QUICK_PLAY_BUTTON = "QUICK_PLAY";
    static constexpr std::string_view TUTORIAL_PLAY_BUTTON = "TUTORIAL_PLAY";
    static constexpr std::string_view BET_BUTTON = "BET";
    static constexpr std::string_view INSURE_BUTTON = "INSURE";
    static constexpr std::string_view STAND_BUTTON = "STAND";
    static constexpr std::string_view HIT_BUTTON = "HIT";
    static constexpr std::string_view DOUBLE_DOWN_BUTTON = "DOUBLE_DOWN";
    static constexpr std::string_view SPLIT_BUTTON = "SPLIT";
    static constexpr std::string_view SURRENDER_BUTTON = "SURRENDER";
    static constexpr std::string_view TIP_DEALER_BUTTON = "TIP_DEALER";

    using ButtonList = std::shared_ptr<std::vector<std::string>>;

    TableModel();
    ~TableModel() override;

    // The base's collaborators, the wall-clock timers of the watchdog, the reset signal and
    // the two named poll signals; each missing one is simply not used.
    void inject(Injector& injector) override;

    // --- seats ----------------------------------------------------------------------------
    // A new seat in slot 0 for the dealer ("Dealer", user id "0"), cleared; no signal.
    void addDealer();
    // Puts the seat into the slot of its number; onAddSeat.
    void addSeat(const std::shared_ptr<SeatData>& seat);
    std::shared_ptr<SeatData> getSeat(int32_t seatNumber) const;
    std::shared_ptr<SeatData> getDealer() const { return getSeat(DEALER_SEAT_NUMBER); }
    const std::vector<std::shared_ptr<SeatData>>& seats() const { return seats_; }
    int32_t seatCount() const;
    // Empties an occupied slot (logged); onRemoveSeat.
    void removeSeat(int32_t seatNumber);
    void removeAllSeats();
    void removeSeatByPlayerId(std::string_view playerId);
    // The first seat, in slot order, whose player has that user id.
    std::shared_ptr<SeatData> getSeatDataForPlayerId(std::string_view playerId) const;
    std::optional<int32_t> getSeatForPlayerId(const std::string& playerId) const override;
    int32_t handCount(int32_t seat) const override;

    // --- hands and cards ------------------------------------------------------------------
    // A player's hand with a face-down card has its last one replaced (onReplaceCard); else
    // the card is appended (onAddCard). The dealer's cards are always appended.
    void addCard(int32_t seat, int32_t hand, const std::string& cardId, bool hasSplit, bool instant = false,
                 const Completion& completion = nullptr);
    void replaceCard(int32_t seat, int32_t hand, int32_t cardNumber, const std::string& cardId,
                     const Completion& completion = nullptr);
    // doubleBet becomes what the bet adds to the last one; onBetChange.
    void setBet(int32_t seat, int32_t hand, double betAmount);
    void setHandValues(int32_t seat, int32_t hand, const std::vector<int32_t>& values);
    void doubleDown(int32_t seat, int32_t hand, const Completion& completion = nullptr);
    // Splits the hand's second card into newHand (a hand of two cards only); onSplitCards,
    // then the values of both hands (those of a hand the seat does not hold are ignored).
    void splitHand(int32_t seat, int32_t hand, int32_t newHand, const std::vector<int32_t>& handValues,
                   const std::vector<int32_t>& newHandValues, const Completion& completion = nullptr);
    void surrender(int32_t seat);
    // Clears every occupied seat; active seat -4, hand -1; onClearTable.
    void clearTable(const Completion& completion = nullptr);
    // A new list for the hand; onEnabledButtonsChanged.
    void setEnabledButtons(int32_t seat, int32_t hand, const std::vector<std::string>& buttons) override;
    // The hand's own list, which the holder may keep; none without the hand.
    ButtonList getEnabledButtons(int32_t seat, int32_t hand) const;
    // Empties every hand's list in place, without a signal.
    void clearEnabledButtons() override;

    // --- seat values ----------------------------------------------------------------------
    void setChips(int32_t seat, double chips) override;
    void setXp(int32_t seat, uint32_t xp);
    // Only at a tournament table.
    void setPlace(int32_t seat, int32_t place);

    // --- events without a change of data -------------------------------------------------
    // onTakeInsurance with an amount above 0, else onDeclineInsurance.
    void insurance(int32_t seat, double amount, bool evenMoney);
    // onResolveInsurance carries the hand first.
    void resolveInsurance(int32_t seat, int32_t hand, double amount, const Completion& completion = nullptr);
    void winChips(int32_t seat, int32_t hand, double winAmount, const std::optional<std::string>& signedRewardData);
    void dealerTipped(int32_t seat, double tipAmount);
    void dealerBlackjack(const Completion& completion = nullptr);
    void dealerCheckCard(const Completion& completion);
    void dealerReveal(const Completion& completion = nullptr);
    void shuffle(const Completion& completion = nullptr);
    void displayResults();
    void playerBlackjack(int32_t seat, int32_t hand, const Completion& completion = nullptr);
    void playerBust(int32_t seat, int32_t hand, const Completion& completion = nullptr);
    void loseChips(int32_t seat, int32_t hand, const Completion& completion = nullptr);
    void showTurnIndicator(int32_t seat, int32_t hand, const Completion& completion = nullptr);
    void hideTurnIndicator(int32_t seat, int32_t hand, const Completion& completion = nullptr);
    void playerHit(int32_t seat, int32_t hand, const Completion& completion = nullptr);
    void handLost(int32_t seat, int32_t hand, const Completion& completion = nullptr);
    void playerPush(int32_t seat, int32_t hand, const Completion& completion = nullptr);
    void playerStand(int32_t seat, int32_t hand, const Completion& completion = nullptr);
    void playerTurn(int32_t seat, int32_t hand, const Completion& completion = nullptr);
    void playerWin(int32_t seat, int32_t hand, const Completion& completion = nullptr);

    // --- the game -------------------------------------------------------------------------
    // Listens to the action model's current action (once) for the watchdog and makes the
    // table's default command the fallback. The snapshot is not read.
    void initGame(const std::shared_ptr<BaseGameData>& data) override;
    // The base's reset, the watchdog and the poll stopped, state "IDLE", the action queue
    // cleared and a table of empty slots (slot 0 a seat without player or hands).
    void resetGame() override;
    // Not at a table any more: the state becomes none.
    void leftTable() { setState(std::nullopt); }

    int32_t round = -1;
    int32_t activeSeatNumber = -1;
    int32_t activeHandNumber = -1;
    double playerBet = -1;
    double timeRemainingToAct = 0;
    double pendingBet = 0;
    std::optional<std::string> pendingButton;
    int32_t tournamentRoundsRemaining = 0;
    void clearPendingBet() { pendingBet = 0; }
    void clearPendingAction() { pendingButton.reset(); }

    int32_t shoeCardsRemaining() const { return shoeCardsRemaining_; }
    // Stores it and raises onShoeChange, also for the same value.
    void setShoeCardsRemaining(int32_t cards);

    void setActiveSeatNumber(int32_t seat) override { activeSeatNumber = seat; }
    void setActiveHandNumber(int32_t hand) override { activeHandNumber = hand; }

    // Seconds to act by the server's deadline, less one second held back; logged, and
    // announced on the next frame.
    void startTimeRemainingToAct(Date endTime) override;
    // Stops the watchdog.
    void clearActionAnimationTimer();
    bool watchdogRunning() const;

    // --- derived values -------------------------------------------------------------------
    std::shared_ptr<TableSpec> tableSpec() const;
    // The spec's rules, or the defaults of a table spec when the model has none, for readers
    // of its numbers.
    const TableSpec& rules() const;
    std::string currency() const;
    bool isInTournament() const;
    bool isTutorialTable() const;
    uint32_t currentThemeId() const;
    bool isAtBlackjackTable() const;
    bool atTable() const { return state().has_value(); }
    std::shared_ptr<PlayerIdentity> tablePlayer() const override;
    std::string specTheme() const override;
    double tableId() const override { return id; }

    // --- the poll -------------------------------------------------------------------------
    // Starting again restarts the count of the one poll.
    void startTableUpdate() override;
    // Takes the poll off the scheduler and asks for a poll in flight to be closed.
    void stopTableUpdate();
    bool isPolling() const;
    // One tick: "GetTableCommandSignal" (kept out of the log) while signals are enabled.
    void updateTable();

private:
    // The occupied seat of that number, or none.
    SeatData* seatAt(int32_t seat) const;
    // The hand the seat holds under that number, or none.
    HandData* handAt(int32_t seat, int32_t hand) const;
    static bool inRange(int32_t seat, int32_t hand);
    void raise(BaseSignal& signal, const ValueList& values);
    void raiseHandEvent(BaseSignal& signal, int32_t seat, int32_t hand, const Completion& completion);
    void startWatchdog();
    void watchdogFired();
    void emptySlots();
    void log(const std::string& line) const;

    std::vector<std::shared_ptr<SeatData>> seats_;
    int32_t shoeCardsRemaining_ = -1;
    std::shared_ptr<WallClockTimers> timers_;
    WallClockTimers::Id watchdog_ = 0;
    std::shared_ptr<ResetTableCommandSignal> resetSignal_;
    std::shared_ptr<BaseSignal> pollSignal_;
    std::shared_ptr<BaseSignal> cancelPollSignal_;
    std::shared_ptr<TimedCall> pollTimer_;
    Connection onSetCurrent_;
    Connection onDoneCurrent_;
    // Lets timers and listeners tell whether the model still exists.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace lumi
