#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// The static rules of one kind of blackjack table. The client reads the theme (its bundle,
// labels and lobby card), the currency, the bet limits, the shoe's size and reshuffle point,
// the tournament flag and the bets offered by level; the dealer, double, split, surrender,
// payout, speed, seat-count and high-limit rules are carried for the server's sake.
class TableSpec : public BaseSpec {
    LUMI_RECORD(TableSpec)

    static constexpr std::string_view SPEED_SLOW = "SLOW";
    static constexpr std::string_view SPEED_NORMAL = "NORMAL";
    static constexpr std::string_view SPEED_FAST = "FAST";
    static constexpr std::string_view DBLRULE_ANY_TWO = "ANY_TWO_CARDS";
    static constexpr std::string_view DBLRULE_AT_LEAST_9 = "AT_LEAST_9";
    static constexpr std::string_view DBLRULE_AT_LEAST_10 = "AT_LEAST_10";
    static constexpr std::string_view SURRENDER_NONE = "NONE";
    static constexpr std::string_view SURRENDER_LATE = "LATE";
    static constexpr std::string_view SURRENDER_EARLY = "EARLY";

    // The theme without blanks, as bundle names use it ("HighRoller").
    const std::string& theme() const { return theme_; }
    // Keeps the text as given in themeName and without its blanks in theme.
    void setTheme(const std::string& theme);
    // The theme as the data gave it ("High Roller"), which the lobby shows.
    const std::string& themeName() const { return themeName_; }

    uint32_t themeId = 0;
    int32_t minLevel = 0;
    std::string speed{SPEED_NORMAL};
    int32_t numSeats = 5;
    bool highLimit = false;
    bool tournament = false;
    std::string currency = "CHIPS";
    double minBet = 5;
    double maxBet = 500;
    int32_t numberOfDecks = 6;
    // 0 or 100: a continuously shuffled shoe.
    int32_t reshufflePercent = 66;
    bool dealerDeltHoleCard = true;
    bool dealerHitsSoft = true;
    int32_t dealerHitBelow = 17;
    int32_t maxHandValue = 21;
    bool doubleAfterSplit = true;
    std::string playerDoubleDown{DBLRULE_ANY_TWO};
    int32_t maxSplits = 3;
    bool allowSplitAces = true;
    bool allowHitSplitAces = true;
    double blackjackPayout = 1.5;
    double splitBlackjackPayout = 1;
    std::string surrender{SURRENDER_NONE};
    // The lowest player level at which a list applies -> its bet amounts; empty when the
    // data gives none.
    std::map<std::string, std::vector<double>> betsByLevel;

private:
    std::string theme_;
    std::string themeName_;
};

}  // namespace lumi
