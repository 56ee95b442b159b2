#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/dataModel/SlotsPlayer.h"
#include "server/model/PlayerModel.h"

namespace lumi {

class FreeChipSpec;
class GameSettings;

// The player model of the casino, and the only one the application makes: the chip balance,
// the tournament chips and payout of a slot tournament, the balance at the current table and
// its currency, the table and seat, the bets of the current game, the first-time free spins
// and the timers of the hourly free chips and the daily prize wheel.
//
// Balances are never NaN: a NaN written to chips, tournament chips or tournament payout is
// refused, reported as "PlayerModel set chips(NaN)", and the old value stays.
class VTGSlotsPlayerModel : public PlayerModel {
    LUMI_RECORD(VTGSlotsPlayerModel)

    static constexpr std::string_view CHIPS = "CHIPS";
    static constexpr std::string_view TOURNAMENT_CHIPS = "TOURNAMENT_CHIPS";
    static constexpr int32_t NO_SEAT = -1;
    static constexpr double MS_PER_MINUTE = 60'000;

    VTGSlotsPlayerModel();

    // --- public fields of the player object ------------------------------------------------
    std::shared_ptr<SlotsPlayer> slotsPlayer;
    // The table round of the player's first bet since the sit; 0 while none.
    uint32_t firstRoundBet = 0;
    double lastBetAmount = NO_NUMBER;
    double lastTableStartingChips = NO_NUMBER;
    std::string tableCurrency{CHIPS};
    bool forceLeaveTable = false;
    bool hasFtueSpins = false;
    double defaultLineBet = NO_NUMBER;
    double bigLineBet = NO_NUMBER;
    int32_t freeChipsClaimedToday = 0;
    // While set, the daily wheel is not available.
    bool spinningPrizeWheel = false;
    int32_t blackjackRoundCount = 0;
    int32_t slotsSpinCount = 0;
    int32_t pokerRoundCount = 0;
    bool showingBlackjackTutorial = true;
    double largestPurchasePrice = NO_NUMBER;
    // Client time of the last hourly free-chip claim.
    std::optional<Date> lastFreeChipsClaim;
    double lastFreeChipsClaimAmount = NO_NUMBER;
    bool standUpAndLeave = false;
    int32_t fundAmount = 0;
    // The line bets of the current machine, lowest first.
    std::vector<double> validLineBets;

    // --- balances --------------------------------------------------------------------------
    double chips() const { return chips_; }
    // The same value does nothing; another is stored and announced.
    void setChips(double chips);
    double tournamentChips() const { return tournamentChips_; }
    void setTournamentChips(double chips);
    double tournamentPayout() const { return tournamentPayout_; }
    void setTournamentPayout(double payout);
    void clearTournamentChips() { setTournamentChips(0); }
    void clearTournamentPayout() { setTournamentPayout(0); }
    // Reads chips whatever the table's currency; writes the tournament chips while the table
    // plays "TOURNAMENT_CHIPS", chips otherwise.
    double tableBalance() const { return chips_; }
    void setTableBalance(double balance);

    // --- table and seat --------------------------------------------------------------------
    uint32_t tableId() const { return tableId_; }
    void atTable(uint32_t tableId);
    // Off the table: no table, bet round, pending seat, tournament chips or payout, and no
    // competition. The table's currency and the seat stay.
    void leaveTable();
    int32_t seatNumber() const { return seatNumber_; }
    // A new seat that is the pending one ends the pending change.
    void setSeatNumber(int32_t seat);
    int32_t pendingSeatNumber() const { return pendingSeatNumber_; }
    void setPendingSeatNumber(int32_t seat) { pendingSeatNumber_ = seat; }
    bool isSeatChangePending() const { return pendingSeatNumber_ != NO_SEAT; }
    // Keeps the largest value written.
    void setHighestMinBetPlayed(uint32_t bet);
    uint32_t highestMinBetPlayed() const { return highestMinBetPlayed_; }

    // --- timers (client clock, ms) ---------------------------------------------------------
    // From the last daily-wheel reward (or now) plus the settings' reset time, minus now;
    // negative once the wheel is due.
    double millisTillNextDailySpin() const;
    // From the last hourly claim (or now) plus the free-chip interval, minus now; never below 0.
    double millisRemainingForNextHourlyPrize() const;
    // Not while the wheel spins, never before a first daily reward, and not during the
    // first-time experience; otherwise once the next daily spin is due.
    bool dailyPrizeWheelAvailable() const;

    // --- overrides -------------------------------------------------------------------------
    // While seated, a lower xp is ignored.
    void setXp(double xp) override;
    // "CHIPS" and "TOURNAMENT_CHIPS" add to their balance as well as to the currency record;
    // a NaN amount changes nothing and gives 0.
    double addCurrency(std::string_view type, double amount) override;
    // "CHIPS" and "TOURNAMENT_CHIPS" set their balance; the records stay. Gives the amount.
    double updateCurrency(std::string_view type, double amount) override;
    // The base reset, then chips 0 (silently), no seat, no pending seat, no table.
    void clear() override;

    BaseSignal& onChipsChanged() const { return *onChipsChanged_; }

private:
    // False, after reporting, for a NaN.
    bool acceptBalance(double value) const;
    std::shared_ptr<GameSettings> gameSettings() const;
    std::shared_ptr<FreeChipSpec> freeChipSpec() const;

    double chips_ = NO_NUMBER;
    double tournamentChips_ = 0;
    double tournamentPayout_ = 0;
    uint32_t tableId_ = 0;
    int32_t seatNumber_ = 0;
    int32_t pendingSeatNumber_ = NO_SEAT;
    uint32_t highestMinBetPlayed_ = 0;
    mutable std::shared_ptr<GameSettings> gameSettings_;
    mutable std::shared_ptr<FreeChipSpec> freeChipSpec_;
    std::shared_ptr<BaseSignal> onChipsChanged_;
};

}  // namespace lumi
