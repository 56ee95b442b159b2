/*
 * Loads video poker paytables from the spec files and answers sit, deal, draw and leave requests
 * against them. A deal takes the bet from the player's chips and stores the hand with the rest of
 * its deck under the user id; a draw takes that hand out again, swaps the discarded cards, ranks
 * the result and pays it from the paytable. Paytables must be loaded first, since sit, deal and
 * draw fail for a machine without one.
 */
#include "tools/devserver/VideoPokerMachines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "tools/devserver/JsonFile.h"

namespace lumi::devserver {
namespace {

// The order is the ranking: a card's index here, from 0 for '2' to 12 for 'A', is what the
// straight and high-pair tests compare.
constexpr const char* RANKS = "23456789TJQKA";

Value status(const char* text) {
    auto o = Object::make();
    o->set("status", Value(text));
    return Value(o);
}

Value strings(const std::vector<std::string>& list) {
    auto a = Array::make();
    for (const auto& s : list) a->push(Value(s));
    return Value(a);
}

int rankIndex(char rank) {
    const char* at = std::strchr(RANKS, rank);
    return at ? static_cast<int>(at - RANKS) : -1;
}

// A missing or unreadable number becomes 0, which a deal then refuses as a bet and raises to one
// coin as a line count.
double number(const VideoPokerMachines::Params& params, const std::string& name) {
    const auto found = params.find(name);
    if (found == params.end()) return 0;
    try {
        return std::stod(found->second);
    } catch (...) {
        return 0;
    }
}

}  // namespace

// Stops at the first file that fails to read, keeping the paytables stored before it. A Data
// folder that can't be opened gives an empty loop and no error.
std::optional<std::string> VideoPokerMachines::load(const std::filesystem::path& contentDir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "Data", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("VideoPokerSpec", 0) != 0 || entry.path().extension() != ".json") continue;
        Value data;
        if (auto error = readJson(entry.path(), data)) return error;
        std::vector<Row> rows;
        if (const auto table = data["paytable"].asArray()) {
            for (const Value& row : table->dense) {
                Row r;
                r.rank = std::string(row["hand"]["rank"].asString().value_or(""));
                if (const auto pay = row["pay"].asArray()) {
                    for (const Value& p : pay->dense) r.pay.push_back(p.asNumber().value_or(0));
                }
                // Rows keep the spec's order because a draw reports the winning row by its
                // position.
                rows.push_back(std::move(r));
            }
        }
        paytables_[static_cast<int32_t>(data["id"].asNumber().value_or(0))] = std::move(rows);
    }
    return std::nullopt;
}

std::string VideoPokerMachines::rankOf(const std::vector<std::string>& cards) {
    if (cards.size() != 5) return "NOTHING";
    std::vector<int> ranks;
    std::map<int, int> counts;
    bool flush = true;
    for (const auto& card : cards) {
        ranks.push_back(rankIndex(card[0]));
        ++counts[ranks.back()];
        if (card.size() < 2 || card[1] != cards[0][1]) flush = false;
    }
    std::sort(ranks.begin(), ranks.end());
    // Ace to five sorts to 0, 1, 2, 3, 12, a spread of 12, so the spread test below would miss it.
    const bool wheel = ranks == std::vector<int>{0, 1, 2, 3, 12};
    // Five different ranks spanning exactly 4 must be consecutive: 5 to 9 has indexes 3 to 7, and
    // 7 - 3 = 4.
    bool straight = counts.size() == 5 && (ranks.back() - ranks.front() == 4 || wheel);
    std::vector<int> sizes;
    for (const auto& [rank, count] : counts) sizes.push_back(count);
    // Largest group first, so K K K 7 7 gives 3, 2 and the tests below need to look only at the
    // front.
    std::sort(sizes.rbegin(), sizes.rend());
    // Index 8 is 'T', so a straight starting there ends at the ace. The tests run from the best
    // hand down, and the first match wins.
    if (straight && flush) return ranks.front() == 8 ? "ROYAL_FLUSH" : "STRAIGHT_FLUSH";
    if (sizes[0] == 4) return "FOUR_OF_A_KIND";
    if (sizes[0] == 3 && sizes[1] == 2) return "FULL_HOUSE";
    if (flush) return "FLUSH";
    if (straight) return "STRAIGHT";
    if (sizes[0] == 3) return "THREE_OF_A_KIND";
    if (sizes[0] == 2 && sizes[1] == 2) return "TWO_PAIR";
    for (const auto& [rank, count] : counts) {
        if (count == 2 && rank >= rankIndex('J')) return "JACKS_OR_BETTER";
    }
    return "NOTHING";
}

std::optional<Value> VideoPokerMachines::handle(const std::string& path, DevPlayer& player, const Params& params) {
    if (path.rfind("videopoker/", 0) != 0) return std::nullopt;
    const int32_t specId = static_cast<int32_t>(number(params, "specId"));
    const auto paytable = paytables_.find(specId);
    auto failure = [](const std::string& message) {
        Value v = status("FAIL");
        v.asObject()->set("message", Value(message));
        return v;
    };
    // Handled before the paytable check, so leaving works whatever the specId, and it drops an
    // undrawn hand.
    if (path == "videopoker/leave") {
        hands_.erase(player.userId);
        return status("OK");
    }
    if (paytable == paytables_.end()) return failure("No machine " + std::to_string(specId));
    if (path == "videopoker/sit") return status("OK");
    if (path == "videopoker/deal") {
        Hand hand;
        hand.specId = specId;
        hand.betPerLine = number(params, "betPerLine");
        hand.coins = std::clamp(static_cast<int32_t>(number(params, "linesPlayed")), 1, 5);
        const double bet = hand.betPerLine * hand.coins;
        // Refusing here, before anything is stored, leaves the chips and any earlier hand as they
        // were.
        if (hand.betPerLine <= 0 || bet > player.chips) return failure("Not enough chips");
        for (const char* r = RANKS; *r; ++r) {
            for (const char* s = "shdc"; *s; ++s) hand.deck.push_back(std::string{*r, *s});
        }
        std::shuffle(hand.deck.begin(), hand.deck.end(), random_);
        hand.cards.assign(hand.deck.begin(), hand.deck.begin() + 5);
        hand.deck.erase(hand.deck.begin(), hand.deck.begin() + 5);
        // The whole bet is paid at the deal, so the draw only adds the prize.
        player.chips -= bet;
        Value answer = status("OK");
        answer.asObject()->set("hand", strings(hand.cards));
        answer.asObject()->set("balance", Value(player.chips));
        hands_[player.userId] = std::move(hand);
        return answer;
    }
    if (path == "videopoker/draw") {
        const auto found = hands_.find(player.userId);
        if (found == hands_.end() || found->second.specId != specId) return failure("No hand dealt");
        // The hand is moved out before the erase invalidates the iterator. Each deal thus allows
        // one draw; a second finds no hand.
        Hand hand = std::move(found->second);
        hands_.erase(found);
        const auto discard = params.find("discard");
        if (discard != params.end()) {
            std::stringstream positions(discard->second);
            std::string item;
            while (std::getline(positions, item, ',')) {
                const int position = item.empty() ? -1 : std::atoi(item.c_str());
                if (position < 0 || position > 4 || hand.deck.empty()) continue;
                // Replacements come off the front of the 47 cards left after the deal, so a dealt
                // card can't return.
                hand.cards[static_cast<std::size_t>(position)] = hand.deck.front();
                hand.deck.erase(hand.deck.begin());
            }
        }
        const std::string rank = rankOf(hand.cards);
        // Stays 0 when no row matches; otherwise it is the row's position counted from 1.
        int32_t row = 0;
        double prize = 0;
        for (std::size_t i = 0; i < paytable->second.size(); ++i) {
            if (paytable->second[i].rank != rank) continue;
            row = static_cast<int32_t>(i) + 1;
            const auto& pay = paytable->second[i].pay;
            // Pay columns are by coin count: with 3 coins at 10 per line, a third entry of 4 pays
            // 4 * 10 = 40. A row with too few columns is still reported but pays 0.
            if (static_cast<std::size_t>(hand.coins) <= pay.size()) prize = pay[static_cast<std::size_t>(hand.coins) - 1] * hand.betPerLine;
            break;
        }
        const double bet = hand.betPerLine * hand.coins;
        player.chips += prize;
        // Experience grows by the full bet, win or lose.
        player.xp += bet;
        Value answer = status("OK");
        auto& o = *answer.asObject();
        o.set("hand", strings(hand.cards));
        o.set("winningPayline", Value(row));
        o.set("prizeAmount", Value(prize));
        o.set("newBalance", Value(player.chips));
        o.set("xp", Value(bet));
        o.set("endingXp", Value(player.xp));
        return answer;
    }
    return failure("Unknown video poker request " + path);
}

}  // namespace lumi::devserver
