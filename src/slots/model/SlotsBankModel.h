#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/signals/BaseSignal.h"
#include "platform/value/Value.h"
#include "server/dataModel/FreeSpins.h"
#include "server/model/BaseGameModel.h"
#include "server/model/ISlotsBankModel.h"

namespace lumi {

class SlotMachinePlayer;
class SlotMachineSpec;
class SlotMachineState;
class TimedCall;
class TournamentResult;

// The client's copy of the slot game (the "bank") at which the player sits: the server's game
// id, revision, state and machine spec (from the base), its players sorted by place, the
// tournament's end and final standings, the machine state of the sit answer and the moment the
// last newer revision arrived. The slots service fills it from the sit answer and from every
// newer game answer; the tournament actions change its players and tournament data.
//
// It also keeps the working copy of the player's free spins per machine, loaded from the
// player's slot data when first needed and kept across visits.
//
// While the player sits at a machine its poll ticks once a second on the main scheduler and
// dispatches "GetSlotsBankCommandSignal", whose command asks the slots service for news.
class SlotsBankModel : public BaseGameModel, public ISlotsBankModel {
public:
    static constexpr int32_t MAX_SEATS = 6;
    // Seconds between two ticks of the poll.
    static constexpr double SLOTS_BANK_UPDATE_DELAY = 1;
    // The poll's name on the main scheduler.
    static constexpr std::string_view UPDATE_NAME = "SlotsBankModel.updateSlotsBank";
    static constexpr std::string_view POLL_SIGNAL = "GetSlotsBankCommandSignal";

    using FreeSpinMap = std::map<std::string, std::shared_ptr<FreeSpins>>;

    SlotsBankModel();
    ~SlotsBankModel() override;

    // The base's collaborators, the main scheduler and the named poll signal (without it a
    // tick dispatches nothing).
    void inject(Injector& injector) override;

    // --- the game -------------------------------------------------------------------------
    // The base's reset, then no players and no tournament results. The machine state, the
    // free spins, lastUpdate and the tournament's end stay.
    void resetGame() override;
    Value initialStop() const override;
    std::shared_ptr<BaseSignal> slotsViewLoadedSignal() const override { return slotsViewLoaded_; }
    std::shared_ptr<BaseSignal> doIntroSignal() const override { return doIntro_; }
    // (seat, payout, symbol, result) of another player's spin.
    const std::shared_ptr<BaseSignal>& spinOutcomeSignal() const { return spinOutcome_; }

    // End of the current tournament game.
    std::optional<Date> tournamentEndTime;
    // Milliseconds since the Unix epoch at which a newer revision last arrived.
    double lastUpdate = 0;
    // The machine state of the sit answer; none when the answer or the spec has none.
    std::shared_ptr<SlotMachineState> machineState;
    // The final standings of the tournament that ended; none while none ended.
    std::optional<std::vector<std::shared_ptr<TournamentResult>>> tournamentResults;

    const std::vector<std::shared_ptr<SlotMachinePlayer>>& players() const { return players_; }
    // Replaces the players by those of the map, ordered by place, then by numeric player id.
    void syncPlayers(const std::map<std::string, std::shared_ptr<SlotMachinePlayer>>& players);
    // The player at that seat takes the chips; the outcome signal goes out whether or not one
    // sits there.
    void spinOutcome(uint32_t seatNumber, double endingChips, double payout, const std::string& symbol,
                     uint32_t resultId);
    // The first player with that seat or user id; none (or -1) when there is none.
    std::shared_ptr<SlotMachinePlayer> getSeatPlayer(int32_t seat) const;
    int32_t getPlayerSeatNumber(std::string_view playerId) const;
    std::shared_ptr<SlotMachinePlayer> getPlayerById(std::string_view playerId) const;

    // --- the machine ----------------------------------------------------------------------
    std::shared_ptr<SlotMachineSpec> slotSpec() const;
    bool isAtSlotMachine() const { return slotSpec() != nullptr; }
    bool isInTournament() const;
    // The machine's currency; "CHIPS" without a machine.
    std::string currency() const;
    // The machine's spec id; 0 without a machine.
    int32_t specId() const;

    // --- free spins -----------------------------------------------------------------------
    // The working copy becomes clones of the player's free-spin records (none without them).
    void syncFreeSpinsData();
    // Forgets that machine's record; nothing while none are loaded.
    void clearFreeSpins(int32_t specId);
    // The machine's record, loading the player's first when none are loaded and making an
    // empty one when the machine has none. Never none.
    std::shared_ptr<FreeSpins> getFreeSpins(int32_t specId);
    bool freeSpinsLoaded() const { return freeSpins_.has_value(); }

    // --- the poll -------------------------------------------------------------------------
    // Starting again restarts the one poll; stopping takes it off the scheduler.
    void startSlotsBankUpdate();
    void stopSlotsBankUpdate();
    bool isPolling() const;
    // One tick: dispatches the poll signal (kept out of the log) while signals are enabled.
    void updateSlotsBank();

    // "id:… revision:… state:… specId:… players:…", for log lines.
    std::string describe() const;

private:
    void log(const std::string& line) const;

    std::vector<std::shared_ptr<SlotMachinePlayer>> players_;
    std::optional<FreeSpinMap> freeSpins_;
    std::shared_ptr<BaseSignal> slotsViewLoaded_ = std::make_shared<BaseSignal>();
    std::shared_ptr<BaseSignal> doIntro_ = std::make_shared<BaseSignal>();
    std::shared_ptr<BaseSignal> spinOutcome_;
    std::shared_ptr<BaseSignal> pollSignal_;
    std::shared_ptr<TimedCall> pollTimer_;
    // Lets the poll's function tell whether the model still exists.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace lumi
