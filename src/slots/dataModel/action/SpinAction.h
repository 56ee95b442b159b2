#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/dataModel/action/ActionData.h"
#include "slots/dataModel/slots/SeatSummary.h"
#include "slots/dataModel/slots/SlotsOutcome.h"

namespace lumi {

// A spin made at the slot game: who spun at which seat, the bet, the winning outcomes and the
// spinner's chips after it. A spin falls in one result class, by the RESULT_ constants, each
// with its display word.
class SpinAction : public ActionData {
    LUMI_RECORD(SpinAction)

    static constexpr uint32_t RESULT_LOSE = 0;
    static constexpr uint32_t RESULT_WIN = 1;
    static constexpr uint32_t RESULT_BIG_WIN = 2;
    static constexpr uint32_t RESULT_SCATTER = 3;
    static constexpr uint32_t RESULT_BONUS = 4;
    static constexpr std::array<std::string_view, 5> SPIN_RESULT_STRINGS{"Lose", "Win", "Big Win", "Scatter", "Bonus"};

    std::string playerId;
    uint32_t seatNumber = 0;
    double lineBet = std::numeric_limits<double>::quiet_NaN();
    int32_t linesPlayed = 0;
    std::vector<std::shared_ptr<SlotsOutcome>> wins;
    double endingChips = std::numeric_limits<double>::quiet_NaN();
    // Standings after the spin; carried.
    std::vector<std::shared_ptr<SeatSummary>> seatSummaries;

    std::string action() const override { return "SpinAction"; }
};

}  // namespace lumi
