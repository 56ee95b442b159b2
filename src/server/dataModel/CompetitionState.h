#pragma once

#include <string_view>

namespace lumi {

// The phases of a competition's game, each written as the server writes a summary's state.
// The board also shows INITIALIZING while it knows no summary.
struct CompetitionState {
    static constexpr std::string_view INITIALIZING = "INITIALIZING";
    static constexpr std::string_view STARTING = "STARTING";
    static constexpr std::string_view WAITING_FOR_PLAYERS = "WAITING_FOR_PLAYERS";
    static constexpr std::string_view IN_PROGRESS = "IN_PROGRESS";
    static constexpr std::string_view ENDING = "ENDING";
};

}  // namespace lumi
