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

// The blackjack tables of the local server: one private table per player, at seat 1, dealt
// from a seeded shoe of the spec's decks and reshuffled at its reshuffle point; the dealer
// draws below dealerHitBelow (and on a soft 17 when dealerHitsSoft) and a blackjack pays by
// blackjackPayout. Every change raises the table's revision; the snapshot carries the hands,
// their values and buttons, the player's chips and the table's recent game actions (the
// deals, the turn, the dealer's reveal and draws, the hand's result and the round's end with
// its seat summary), each at a revision of its own. Not locked: the server holds its lock
// around every call.
class CardTables {
public:
    using Params = std::map<std::string, std::string>;

    struct Spec {
        int32_t id = 0;
        std::string theme;
        double minBet = 5;
        double maxBet = 500;
        int32_t numberOfDecks = 6;
        int32_t reshufflePercent = 66;
        int32_t dealerHitBelow = 17;
        bool dealerHitsSoft = true;
        double blackjackPayout = 1.5;
    };

    // Reads "Data/TableSpec*.json"; an error text for a file that cannot be read.
    std::optional<std::string> load(const std::filesystem::path& contentDir);
    void seed(uint64_t seed) { random_.seed(seed); }
    const std::map<int32_t, Spec>& specs() const { return specs_; }

    // One answer per request path ("bj/sit", "table/get", "bj/bet", ...); none for a path the
    // tables do not take.
    std::optional<Value> handle(const std::string& path, DevPlayer& player, const Params& params, int64_t nowMs);

    // The player's hand values: the hard total, and the soft one when an ace can count 11.
    static std::vector<int32_t> handValues(const std::vector<std::string>& cards);
    static int32_t bestValue(const std::vector<std::string>& cards);

private:
    struct Table {
        int32_t id = 0;
        Spec spec;
        int32_t revision = 1;
        int32_t round = 1;
        std::string state = "BET";
        std::vector<std::string> shoe;
        std::size_t next = 0;
        std::vector<std::string> dealer;
        bool holeShown = false;
        std::vector<std::string> hand;
        double bet = 0;
        // The recent game actions, oldest first.
        std::vector<Value> actions;
    };

    // Appends a game action of that kind at the table's next revision.
    void emit(Table& table, const std::string& kind, Value fields, int64_t nowMs);
    void emitDeal(Table& table, int32_t seat, const std::string& card, const std::vector<std::string>& hand, int64_t nowMs);
    void emitTurn(Table& table, int64_t nowMs);
    void emitWaitingForBets(Table& table, int64_t nowMs);
    // The dealer's reveal and draws, the hand's result and the round's end.
    void emitRoundEnd(Table& table, const DevPlayer& player, std::size_t dealerDrawnFrom, bool bust, int64_t nowMs);

    Value sit(DevPlayer& player, const Params& params, int64_t nowMs);
    Value snapshot(const Table& table, const DevPlayer& player, int64_t nowMs) const;
    Value ok(const Table& table, const DevPlayer& player, int64_t nowMs) const;
    std::string draw(Table& table);
    void shuffle(Table& table);
    void dealerPlays(Table& table, DevPlayer& player);
    void settle(Table& table, DevPlayer& player);

    std::map<int32_t, Spec> specs_;
    std::map<std::string, Table> tables_;  // by user id
    int32_t nextTableId_ = 501;
    std::mt19937_64 random_{7};
};

}  // namespace lumi::devserver
