#pragma once

#include <string_view>

namespace lumi {

// The classes of a table tournament entry, as TablePlayer.tournamentClass names them.
struct TournamentClass {
    static constexpr std::string_view FREE = "FREE";
    static constexpr std::string_view PREMIUM = "PREMIUM";
    static constexpr std::string_view BOT = "BOT";
    static constexpr std::string_view TOKEN = "TOKEN";
};

}  // namespace lumi
