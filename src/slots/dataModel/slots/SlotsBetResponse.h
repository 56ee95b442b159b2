#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "slots/dataModel/slots/MachineExtraInfo.h"
#include "slots/dataModel/slots/NudgeOutcome.h"
#include "slots/dataModel/slots/ProgressiveState.h"
#include "slots/dataModel/slots/SeatSummary.h"
#include "slots/dataModel/slots/SlotMachineState.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"
#include "slots/dataModel/spec/SpinResponseVariable.h"

namespace lumi {

// The server's answer to one spin: what the reels show and where each stops, every outcome
// with its payout, the nudge steps, the machine's state and extra information, the balances
// after the spin, the free-spin counters and the progressive state.
//
// The client computes no outcome. It only splits the payout into a few totals, computed once
// on the first read of any of them: the base spin's, the nudge steps', the bonus games' and
// the progressive jackpots'. An answer without a multiplier counts its plain wins once (with
// one console warning) instead of turning them into NaN.
class SlotsBetResponse : public Record {
    LUMI_RECORD(SlotsBetResponse)

    static constexpr std::string_view SPINTYPE_BET = "BET";
    static constexpr std::string_view SPINTYPE_FREE = "FREE";
    static constexpr std::string_view JACKPOT_OUTCOME = "Jackpot";
    static constexpr std::string_view MYSTERY_JACKPOT_OUTCOME = "mysteryJackpot";

    std::shared_ptr<MachineExtraInfo> machineExtraInfo;
    std::map<std::string, std::vector<std::string>> windowContext;
    std::vector<std::shared_ptr<SlotsOutcome>> outcomes;
    // When not empty, the reels stop with the outcomes of its first step instead of `outcomes`.
    std::vector<std::shared_ptr<NudgeOutcome>> nudgeOutcomes;
    std::shared_ptr<SlotMachineState> machineState;
    // window[row][reel]: the symbol names the stopped reels show.
    std::optional<std::vector<std::vector<std::string>>> window;
    // Per reel, the strip index shown in the reel's top visible row.
    std::optional<std::vector<int32_t>> stops;
    double payout = 0;
    double xp = 0;
    int32_t specId = 0;
    std::string reelSetName;
    // SPINTYPE_BET or SPINTYPE_FREE.
    std::string spinType;
    int32_t spinNumber = 0;
    double gameId = std::numeric_limits<double>::quiet_NaN();
    std::optional<Date> date;
    double startingChips = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::vector<std::shared_ptr<SeatSummary>>> seatSummaries;
    std::optional<std::vector<double>> validLineBets;
    double wager = std::numeric_limits<double>::quiet_NaN();
    double lineBet = std::numeric_limits<double>::quiet_NaN();
    double endingChips = std::numeric_limits<double>::quiet_NaN();
    double finalChips = std::numeric_limits<double>::quiet_NaN();
    double endingXp = std::numeric_limits<double>::quiet_NaN();
    // Negative: the stored count stays as it is.
    int32_t freeSpinsRemaining = 0;
    int32_t freeSpinsAwarded = 0;
    int32_t ftueSpinCount = 0;
    bool ftueSpinsComplete = false;
    double multiplier = std::numeric_limits<double>::quiet_NaN();
    double totalFreeSpinWinnings = 0;
    double freeSpinWager = 0;
    // Also set by the totals when an outcome carries a mystery bonus.
    bool mysteryBonus = false;
    std::string ogRewardSignedData;
    // For reel i, each symbol name and the name that replaces it.
    std::optional<std::vector<std::map<std::string, std::string>>> symbolSubstitutions;
    std::shared_ptr<ProgressiveState> progressiveState;
    // The server variables the screen mirrors into its context values.
    std::vector<std::shared_ptr<SpinResponseVariable>> spinResponseVariables;

    // The totals, in chips. Reading any of them computes all four.
    double spinPayout();
    double bonusPayout();
    double nudgePayout();
    double progressivePayout();
    bool hasProgressivePayout() { return progressivePayout() > 0; }

    // The lowest tier index won (0 is the top tier) over the outcomes and then those of each
    // nudge step; -1 when no tier was won. Computed once.
    int32_t bestProgressiveTierWon();
    // Every progressive jackpot among the outcomes, then among each nudge step's, in order.
    std::vector<std::shared_ptr<SlotsProgressiveJackpot>> getProgressiveOutcomes() const;
    // How many outcomes lie on a payline; counted once.
    int32_t linesPlayed();
    // The first seat whose player has that user id; none when no seat matches.
    std::shared_ptr<SeatSummary> getSeatSummary(std::string_view userId) const;

    // Set by the slot flow once it has handled the reels-stopped event of this answer.
    bool hasHandledReelStop() const { return hasHandledReelStop_; }
    void setHasHandledReelStop(bool handled) { hasHandledReelStop_ = handled; }

private:
    struct Totals {
        double spin = 0;
        double bonus = 0;
        double nudge = 0;
        double progressive = 0;
    };
    const Totals& totals();
    void outcomePass(const std::vector<std::shared_ptr<SlotsOutcome>>& list, Totals& t, bool& warned);

    std::optional<Totals> totals_;
    std::optional<int32_t> bestProgressiveTier_;
    int32_t linesPlayed_ = -1;
    bool hasHandledReelStop_ = false;
};

}  // namespace lumi
