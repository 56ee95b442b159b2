/*
 * Fixes the spelling of the names by which hand results and table events are known, so that code
 * shares one constant for each. The constants view string literals and stay valid for the whole
 * run. Comparison is exact: "Bust" does not match "BUST".
 */
#pragma once

#include <string_view>

namespace lumi {

// The names of hand results and table events, which the table screen and the hands show.
struct Blackjack {
    static constexpr std::string_view DOUBLE_DOWN = "DoubleDown";
    static constexpr std::string_view BLACKJACK = "Blackjack";
    static constexpr std::string_view INSURANCE_PAY_OUT = "InsurancePayOut";
    static constexpr std::string_view WIN = "Win";
    static constexpr std::string_view SPLIT = "Split";
    static constexpr std::string_view PUSH = "Push";
    static constexpr std::string_view BUST = "Bust";
    static constexpr std::string_view LOSE = "Lose";
    static constexpr std::string_view HIT = "Hit";
    // The text is digits, not the constant's name in words.
    static constexpr std::string_view TWENTY_ONE = "21";
    static constexpr std::string_view STAND = "Stand";
    static constexpr std::string_view SHUFFLING = "Shuffling";
    static constexpr std::string_view SURRENDER = "Surrender";
    static constexpr std::string_view PARTYMODE = "PartyMode";
    static constexpr std::string_view TOURNAMENT_STARTED = "TournamentStarted";
    // A real word, so a test for empty text does not catch it.
    static constexpr std::string_view NONE = "None";
};

}  // namespace lumi
