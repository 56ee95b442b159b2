#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumi {

// What the lobby's cards show of a video-poker machine's spec.
struct VideoPokerSpecInfo {
    int32_t id = 0;
    // The theme as the spec gives it (the card removes its spaces).
    std::string theme;
    std::string themeName;
    int32_t minLevel = 5;
};

// What the lobby's cards show of a blackjack table's spec.
struct TableSpecInfo {
    int32_t id = 0;
    std::string theme;
    std::string themeName;
    int32_t minLevel = 0;
    double minBet = 5;
    double maxBet = 500;
    int32_t numberOfDecks = 6;
    bool tournament = false;
};

// Every card-table spec of the static data, in id order, for the lobby's cards; the card-game
// subsystem binds its own over the spec store. This one knows none.
class ICardGameSpecs {
public:
    virtual ~ICardGameSpecs() = default;
    virtual std::vector<VideoPokerSpecInfo> videoPokerSpecs() { return {}; }
    virtual std::vector<TableSpecInfo> tableSpecs() { return {}; }
};

}  // namespace lumi
