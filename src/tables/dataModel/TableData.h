#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/dataModel/BaseGameData.h"
#include "tables/dataModel/SeatData.h"

namespace lumi {

// The server's snapshot of a blackjack table (an answer's "game"): its spec and round, the
// dealer's cards, the occupied seats, the shoe, whose turn it is and the actions since the
// last revision the client asked with.
class TableData : public BaseGameData {
    LUMI_RECORD(TableData)

    static constexpr std::string_view EMPTY_STATE = "EMPTY";
    static constexpr std::string_view BET_STATE = "BET";
    static constexpr std::string_view DEAL_STATE = "DEAL";
    static constexpr std::string_view INSURANCE_STATE = "INSURANCE";
    static constexpr std::string_view PLAY_STATE = "PLAY";
    static constexpr std::string_view IDLE_STATE = "IDLE";
    static constexpr std::string_view DONE_STATE = "DONE";
    static constexpr std::string_view OUT_STATE = "OUT";
    static constexpr std::string_view WAIT_TOURNAMENT_START_STATE = "WAIT_TOURNAMENT_START";
    static constexpr std::string_view TOURNAMENT_IN_PROGRESS_STATE = "TOURNAMENT_IN_PROGRESS";
    static constexpr std::string_view TOURNAMENT_ENDED_STATE = "TOURNAMENT_ENDED";

    int32_t specId = 0;
    int32_t round = 0;
    std::vector<std::string> dealerCards;
    std::vector<std::shared_ptr<SeatData>> seats;
    int32_t shoeCardsRemaining = 0;
    int32_t activeSeatNumber = 0;
    int32_t activeHandNumber = 0;
    int32_t secondsRemaining = 0;
    int32_t tournamentRoundsRemaining = 0;

    // The first seat whose player has that user id; none when no seat has.
    std::shared_ptr<SeatData> getSeatFromPlayerId(std::string_view playerId) const;
};

}  // namespace lumi
