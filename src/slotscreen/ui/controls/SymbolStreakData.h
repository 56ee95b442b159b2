#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

// One streak rule of a theme's symbol streak player: which symbol to follow, how ("scatter",
// "line" or "stack"), on which reels per spin type, and how its landing sounds are named. The
// first eight fields come from the theme's data; the last four are the player's working state
// for the current spin answer.
class SymbolStreakData : public Record {
    LUMI_RECORD(SymbolStreakData)

    std::string symbolName;  // for "stack", the start of the symbol names
    std::string wildName;    // continues a payline ("line" only)
    std::string matchType;
    std::string soundPrefix;
    int32_t stopCount = 0;  // carried; has no effect
    int32_t minWin = 0;     // "scatter": the count that must stay reachable
    // Spin type ("BET", "FREE") to the ascending list of reels the streak counts on. Kept as
    // given and read when used, so that a malformed entry counts as no list.
    Value validReels;
    int32_t soundPlayType = 0;

    int32_t numFound = 0;
    int32_t soundsPlayed = 0;
    std::vector<bool> lineStreak;  // per payline: still unbroken from the first reel
    std::vector<int32_t> rows;     // per reel: the row of the claimed symbol

    // The reels of the spin type; none without an entry or for one that is not a list of
    // whole numbers.
    std::optional<std::vector<int32_t>> validReelsFor(const std::string& spinType) const;
};

}  // namespace lumi
