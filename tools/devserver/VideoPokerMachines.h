#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/value/Value.h"
#include "tools/devserver/PlayerStore.h"

namespace lumi::devserver {

// The video poker machines of the local server: a seeded deck per hand, five cards dealt for
// a line bet times the coins, the cards not held drawn again, and the final hand ranked
// against the spec's paytable rows (each row's "hand" names its "rank"; the first row whose
// rank the hand reaches wins). Balances and experience are the player's. Not locked.
class VideoPokerMachines {
public:
    using Params = std::map<std::string, std::string>;

    struct Row {
        std::string rank;
        std::vector<double> pay;
    };

    // Reads "Data/VideoPokerSpec*.json"; an error text for a file that cannot be read.
    std::optional<std::string> load(const std::filesystem::path& contentDir);
    void seed(uint64_t seed) { random_.seed(seed); }
    // One answer per "videopoker/..." path; none for another path.
    std::optional<Value> handle(const std::string& path, DevPlayer& player, const Params& params);
    // The rank of five cards: "ROYAL_FLUSH" down to "JACKS_OR_BETTER", or "NOTHING".
    static std::string rankOf(const std::vector<std::string>& cards);

private:
    struct Hand {
        int32_t specId = 0;
        std::vector<std::string> deck;
        std::vector<std::string> cards;
        double betPerLine = 0;
        int32_t coins = 1;
    };

    std::map<int32_t, std::vector<Row>> paytables_;
    std::map<std::string, Hand> hands_;  // by user id
    std::mt19937_64 random_{11};
};

}  // namespace lumi::devserver
