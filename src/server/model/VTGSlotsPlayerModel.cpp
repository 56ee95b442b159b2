/*
 * Holds the player's balances, table and seat, and works out the waits for the timed prizes from
 * the client clock. Apart from clear(), changes to chips run through setChips, whether they come
 * from a record field, the table balance or a currency call, so the NaN check and the change
 * signal sit in one place. Tournament chips follow the same path through their own setter, but
 * without a signal. The two specs behind the timers are fetched on first use and then kept.
 */
#include "server/model/VTGSlotsPlayerModel.h"

#include <algorithm>
#include <cmath>

#include "core/record/RecordClass.h"
#include "core/signals/BaseSignal.h"
#include "platform/error/Error.h"
#include "server/dataModel/spec/FreeChipSpec.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"

namespace lumi {
namespace {

constexpr const char* kNaNBalance = "PlayerModel set chips(NaN)";

}  // namespace

// Describes the record by field name. Names bound with accessor go through the setters, so a write
// by name meets the same NaN check and signal as a direct call, while names bound with field are
// plain stores.
const ClassInfo& VTGSlotsPlayerModel::classInfo() {
    using M = VTGSlotsPlayerModel;
    // Built on the first call; later calls return the same object.
    static const ClassInfo info =
        RecordClass<M>("model.VTGSlotsPlayerModel")
            .extends<PlayerModel>()
            .field("slotsPlayer", &M::slotsPlayer)
            .field("firstRoundBet", &M::firstRoundBet)
            .field("lastBetAmount", &M::lastBetAmount)
            .field("lastTableStartingChips", &M::lastTableStartingChips)
            .field("tableCurrency", &M::tableCurrency)
            .field("forceLeaveTable", &M::forceLeaveTable)
            .field("hasFtueSpins", &M::hasFtueSpins)
            .field("defaultLineBet", &M::defaultLineBet)
            .field("bigLineBet", &M::bigLineBet)
            .field("freeChipsClaimedToday", &M::freeChipsClaimedToday)
            .field("spinningPrizeWheel", &M::spinningPrizeWheel)
            .field("blackjackRoundCount", &M::blackjackRoundCount)
            .field("slotsSpinCount", &M::slotsSpinCount)
            .field("pokerRoundCount", &M::pokerRoundCount)
            .field("showingBlackjackTutorial", &M::showingBlackjackTutorial)
            .field("largestPurchasePrice", &M::largestPurchasePrice)
            .field("lastFreeChipsClaim", &M::lastFreeChipsClaim)
            .field("lastFreeChipsClaimAmount", &M::lastFreeChipsClaimAmount)
            .field("standUpAndLeave", &M::standUpAndLeave)
            .field("fundAmount", &M::fundAmount)
            .field("validLineBets", &M::validLineBets)
            .accessor("chips", &M::chips, &M::setChips)
            .accessor("tournamentChips", &M::tournamentChips, &M::setTournamentChips)
            .accessor("tournamentPayout", &M::tournamentPayout, &M::setTournamentPayout)
            .accessor("tableBalance", &M::tableBalance, &M::setTableBalance)
            .readOnly("tableId", &M::tableId)
            .accessor("seatNumber", &M::seatNumber, &M::setSeatNumber)
            .accessor("pendingSeatNumber", &M::pendingSeatNumber, &M::setPendingSeatNumber)
            .writeOnly<uint32_t>("highestMinBetPlayed", &M::setHighestMinBetPlayed)
            .readOnly("millisTillNextDailySpin", &M::millisTillNextDailySpin)
            .readOnly("millisRemainingForNextHourlyPrize", &M::millisRemainingForNextHourlyPrize)
            .readOnly("dailyPrizeWheelAvailable", &M::dailyPrizeWheelAvailable)
            .build();
    return info;
}

VTGSlotsPlayerModel::VTGSlotsPlayerModel()
    : onChipsChanged_(std::make_shared<BaseSignal>("PlayerModel_onChipsChangedSignal", ValueType::number())) {}

// --- balances ------------------------------------------------------------------------------

bool VTGSlotsPlayerModel::acceptBalance(double value) const {
    // NaN alone is turned away: negative and infinite values pass.
    if (!std::isnan(value)) return true;
    // A NaN balance would be shown and sent on as if it were the player's chips.
    reportClientError(kNaNBalance, kNaNBalance, captureStack(2));
    return false;
}

void VTGSlotsPlayerModel::setChips(double chips) {
    // While chips_ is still NaN the comparison is false for every value, so the first real balance
    // is stored and announced, even when it is 0.
    if (!acceptBalance(chips) || chips == chips_) return;
    chips_ = chips;
    // Dispatched after the store, so a listener that reads chips() already sees the new balance.
    onChipsChanged_->dispatch(chips);
}

void VTGSlotsPlayerModel::setTournamentChips(double chips) {
    if (!acceptBalance(chips) || chips == tournamentChips_) return;
    tournamentChips_ = chips;
}

void VTGSlotsPlayerModel::setTournamentPayout(double payout) {
    if (!acceptBalance(payout)) return;
    tournamentPayout_ = payout;
}

void VTGSlotsPlayerModel::setTableBalance(double balance) {
    // The currency held at this moment decides the target, so a change of tableCurrency has to be
    // stored before the balance that belongs to it.
    if (tableCurrency == TOURNAMENT_CHIPS) {
        setTournamentChips(balance);
    } else {
        setChips(balance);
    }
}

// --- table and seat ------------------------------------------------------------------------

void VTGSlotsPlayerModel::atTable(uint32_t tableId) {
    // Starts a new sit: the bet round begins again at 0, while seat, pending seat and tournament
    // balances stay as they are.
    tableId_ = tableId;
    firstRoundBet = 0;
}

void VTGSlotsPlayerModel::leaveTable() {
    tableId_ = 0;
    firstRoundBet = 0;
    pendingSeatNumber_ = NO_SEAT;
    setTournamentChips(0);
    setTournamentPayout(0);
    dropCompetition();
}

void VTGSlotsPlayerModel::setSeatNumber(int32_t seat) {
    if (seat == seatNumber_) return;
    seatNumber_ = seat;
    // With seat 3 and a pending 5, a write of 5 ends the pending change; a write of 4 moves the
    // seat and leaves 5 pending.
    if (seat == pendingSeatNumber_) pendingSeatNumber_ = NO_SEAT;
}

void VTGSlotsPlayerModel::setHighestMinBetPlayed(uint32_t bet) { highestMinBetPlayed_ = std::max(highestMinBetPlayed_, bet); }

// --- timers --------------------------------------------------------------------------------

std::shared_ptr<GameSettings> VTGSlotsPlayerModel::gameSettings() const {
    // A failed lookup is not remembered: the next call asks again until the spec is there. Once
    // found, the same object serves for the life of the model.
    if (!gameSettings_ && specs()) gameSettings_ = specs()->getSpecAs<GameSettings>("GameSettings", 1);
    return gameSettings_;
}

std::shared_ptr<FreeChipSpec> VTGSlotsPlayerModel::freeChipSpec() const {
    if (!freeChipSpec_ && specs()) freeChipSpec_ = specs()->getSpecAs<FreeChipSpec>("FreeChipSpec", 1);
    return freeChipSpec_;
}

double VTGSlotsPlayerModel::millisTillNextDailySpin() const {
    const double now = clientNow();
    // Without a reward, base equals now and the full reset time comes back. With a reward at
    // 1,000,000, a reset time of 3,600,000 and now at 1,600,000, the result is 3,000,000 ms.
    const double base = lastPrizeWheelReward ? lastPrizeWheelReward->ms : now;
    auto settings = gameSettings();
    // Without the settings spec, the default of a freshly made GameSettings is used.
    const double reset = settings ? settings->prizeWheelResetTime : GameSettings().prizeWheelResetTime;
    return base + reset - now;
}

double VTGSlotsPlayerModel::millisRemainingForNextHourlyPrize() const {
    const double now = clientNow();
    const double base = lastFreeChipsClaim ? lastFreeChipsClaim->ms : now;
    auto spec = freeChipSpec();
    // Without the free-chip spec the interval is unknown: the prize counts as due.
    const double minutes = spec && !std::isnan(spec->chipDripMinutes) ? spec->chipDripMinutes : 0;
    // With an interval of 60 minutes and a claim 45 minutes ago, 3,600,000 - 2,700,000 leaves
    // 900,000 ms. A player who has not claimed yet gets the full interval.
    return std::max(0.0, base + minutes * MS_PER_MINUTE - now);
}

bool VTGSlotsPlayerModel::dailyPrizeWheelAvailable() const {
    if (spinningPrizeWheel || !lastPrizeWheelReward) return false;
    return !ftue && millisTillNextDailySpin() <= 0;
}

// --- overrides -----------------------------------------------------------------------------

void VTGSlotsPlayerModel::setXp(double xp) {
    // Answers of a game may arrive out of order; while seated xp only grows.
    if (inGame && xp < this->xp()) return;
    PlayerModel::setXp(xp);
}

double VTGSlotsPlayerModel::addCurrency(std::string_view type, double amount) {
    if (std::isnan(amount)) return 0;
    PlayerModel::addCurrency(type, amount);
    if (type == CHIPS) {
        // A balance not known yet counts from 0, so the grant is never lost to NaN.
        setChips((std::isnan(chips_) ? 0 : chips_) + amount);
        // setChips has already announced a changed balance, so a grant of 50 on 100 signals 150
        // twice. This dispatch also announces a grant of 0, which setChips would pass over.
        onChipsChanged_->dispatch(chips_);
        return chips_;
    }
    if (type == TOURNAMENT_CHIPS) {
        // Needs no NaN fallback as chips do: this balance starts at 0 and its setter refuses NaN.
        setTournamentChips(tournamentChips_ + amount);
        return tournamentChips_;
    }
    // Other currencies live in the base record alone, so 0 here does not mean that the grant
    // failed.
    return 0;
}

double VTGSlotsPlayerModel::updateCurrency(std::string_view type, double amount) {
    if (type == CHIPS) setChips(amount);
    else if (type == TOURNAMENT_CHIPS) setTournamentChips(amount);
    return amount;
}

void VTGSlotsPlayerModel::clear() {
    PlayerModel::clear();
    chips_ = 0;
    pendingSeatNumber_ = NO_SEAT;
    seatNumber_ = NO_SEAT;
    tableId_ = 0;
}

}  // namespace lumi
