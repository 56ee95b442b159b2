#include "tools/devserver/CardTables.h"

#include <algorithm>

#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "tools/devserver/JsonFile.h"

namespace lumi::devserver {
namespace {

constexpr const char* RANKS = "23456789TJQKA";
constexpr const char* SUITS = "shdc";

Value fail(const std::string& message) {
    auto o = Object::make();
    o->set("status", Value("FAIL"));
    o->set("message", Value(message));
    return Value(o);
}

Value strings(const std::vector<std::string>& list) {
    auto a = Array::make();
    for (const auto& s : list) a->push(Value(s));
    return Value(a);
}

double number(const CardTables::Params& params, const std::string& name, double fallback) {
    const auto found = params.find(name);
    if (found == params.end()) return fallback;
    try {
        return std::stod(found->second);
    } catch (...) {
        return fallback;
    }
}

std::string withoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

}  // namespace

std::optional<std::string> CardTables::load(const std::filesystem::path& contentDir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "Data", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("TableSpec", 0) != 0 || entry.path().extension() != ".json") continue;
        Value data;
        if (auto error = readJson(entry.path(), data)) return error;
        Spec spec;
        spec.id = static_cast<int32_t>(data["id"].asNumber().value_or(0));
        spec.theme = std::string(data["theme"].asString().value_or(""));
        spec.minBet = data["minBet"].asNumber().value_or(spec.minBet);
        spec.maxBet = data["maxBet"].asNumber().value_or(spec.maxBet);
        spec.numberOfDecks = static_cast<int32_t>(data["numberOfDecks"].asNumber().value_or(spec.numberOfDecks));
        spec.reshufflePercent = static_cast<int32_t>(data["reshufflePercent"].asNumber().value_or(spec.reshufflePercent));
        spec.dealerHitBelow = static_cast<int32_t>(data["dealerHitBelow"].asNumber().value_or(spec.dealerHitBelow));
        spec.dealerHitsSoft = data["dealerHitsSoft"].asBool().value_or(spec.dealerHitsSoft);
        spec.blackjackPayout = data["blackjackPayout"].asNumber().value_or(spec.blackjackPayout);
        specs_[spec.id] = spec;
    }
    return std::nullopt;
}

std::vector<int32_t> CardTables::handValues(const std::vector<std::string>& cards) {
    if (cards.empty()) return {};
    int32_t hard = 0;
    bool ace = false;
    for (const auto& card : cards) {
        if (card.empty() || card == "Xx") continue;
        const char rank = card[0];
        if (rank == 'A') {
            hard += 1;
            ace = true;
        } else if (rank == 'T' || rank == 'J' || rank == 'Q' || rank == 'K') {
            hard += 10;
        } else {
            hard += rank - '0';
        }
    }
    if (ace && hard + 10 <= 21) return {hard, hard + 10};
    return {hard};
}

int32_t CardTables::bestValue(const std::vector<std::string>& cards) {
    const auto values = handValues(cards);
    return values.empty() ? 0 : values.back();
}

void CardTables::shuffle(Table& table) {
    table.shoe.clear();
    for (int32_t deck = 0; deck < table.spec.numberOfDecks; ++deck) {
        for (const char* r = RANKS; *r; ++r) {
            for (const char* s = SUITS; *s; ++s) table.shoe.push_back(std::string{*r, *s});
        }
    }
    std::shuffle(table.shoe.begin(), table.shoe.end(), random_);
    table.next = 0;
}

std::string CardTables::draw(Table& table) {
    if (table.next >= table.shoe.size()) shuffle(table);
    return table.shoe[table.next++];
}

Value CardTables::snapshot(const Table& table, const DevPlayer& player, int64_t nowMs) const {
    std::vector<std::string> dealer = table.dealer;
    if (!table.holeShown && dealer.size() > 1) dealer[0] = "Xx";
    auto hand = Object::make();
    hand->set("cards", strings(table.hand));
    auto values = Array::make();
    for (int32_t v : handValues(table.hand)) values->push(Value(v));
    hand->set("handValues", Value(values));
    hand->set("bet", table.bet > 0 ? Value(table.bet) : Value::null());
    std::vector<std::string> buttons;
    if (table.state == "BET") buttons = {"BET"};
    if (table.state == "PLAY") buttons = table.hand.size() == 2 ? std::vector<std::string>{"HIT", "STAND", "DOUBLE_DOWN"}
                                                                 : std::vector<std::string>{"HIT", "STAND"};
    hand->set("enabledButtons", strings(buttons));
    auto hands = Array::make();
    hands->push(Value(hand));
    auto identity = Object::make();
    identity->set("userId", Value(player.userId));
    identity->set("firstName", Value(player.firstName));
    auto seat = Object::make();
    seat->set("seatNumber", Value(1));
    seat->set("chips", Value(player.chips));
    seat->set("xp", Value(player.xp));
    seat->set("player", Value(identity));
    seat->set("hands", Value(hands));
    auto seats = Array::make();
    seats->push(Value(seat));

    auto game = Object::make();
    game->set("id", Value(table.id));
    game->set("revision", Value(table.revision));
    game->set("specId", Value(table.spec.id));
    game->set("round", Value(table.round));
    game->set("state", Value(table.state));
    game->set("serverTime", Value(Date{static_cast<double>(nowMs)}));
    game->set("dealerCards", strings(dealer));
    game->set("seats", Value(seats));
    game->set("shoeCardsRemaining", Value(static_cast<int32_t>(table.shoe.size() - table.next)));
    game->set("activeSeatNumber", Value(table.state == "PLAY" ? 1 : 0));
    game->set("activeHandNumber", Value(0));
    game->set("actions", Value(Array::make()));
    return Value(game);
}

Value CardTables::ok(const Table& table, const DevPlayer& player, int64_t nowMs) const {
    auto o = Object::make();
    o->set("status", Value("OK"));
    o->set("game", snapshot(table, player, nowMs));
    return Value(o);
}

Value CardTables::sit(DevPlayer& player, const Params& params, int64_t nowMs) {
    if (specs_.empty()) return fail("No tables");
    const auto theme = params.find("theme");
    const Spec* spec = &specs_.begin()->second;
    if (theme != params.end()) {
        const auto match = std::find_if(specs_.begin(), specs_.end(), [&](const auto& entry) {
            return withoutBlanks(entry.second.theme) == withoutBlanks(theme->second);
        });
        if (match == specs_.end()) return fail("No table of theme " + theme->second);
        spec = &match->second;
    }
    Table table;
    table.id = nextTableId_++;
    table.spec = *spec;
    shuffle(table);
    tables_[player.userId] = std::move(table);
    return ok(tables_[player.userId], player, nowMs);
}

void CardTables::dealerPlays(Table& table, DevPlayer& player) {
    table.holeShown = true;
    if (bestValue(table.hand) <= 21) {
        for (;;) {
            const auto values = handValues(table.dealer);
            const int32_t best = values.back();
            const bool soft17 = values.size() == 2 && best == 17;
            if (best < table.spec.dealerHitBelow || (soft17 && table.spec.dealerHitsSoft)) {
                table.dealer.push_back(draw(table));
            } else {
                break;
            }
        }
    }
    settle(table, player);
}

void CardTables::settle(Table& table, DevPlayer& player) {
    const int32_t mine = bestValue(table.hand);
    const int32_t theirs = bestValue(table.dealer);
    const bool blackjack = mine == 21 && table.hand.size() == 2;
    const bool dealerBlackjack = theirs == 21 && table.dealer.size() == 2;
    if (mine > 21) {
        // Lost: the bet is gone.
    } else if (blackjack && !dealerBlackjack) {
        player.chips += table.bet + table.bet * table.spec.blackjackPayout;
    } else if (theirs > 21 || mine > theirs) {
        player.chips += table.bet * 2;
    } else if (mine == theirs) {
        player.chips += table.bet;
    }
    table.holeShown = true;
    table.state = "DONE";
}

std::optional<Value> CardTables::handle(const std::string& path, DevPlayer& player, const Params& params, int64_t nowMs) {
    if (path == "bj/sit") return sit(player, params, nowMs);
    const auto found = tables_.find(player.userId);
    const bool tablePath = path == "table/get" || path.rfind("bj/", 0) == 0;
    if (!tablePath) return std::nullopt;
    if (found == tables_.end()) return fail("Not at a table");
    Table& table = found->second;
    if (path == "bj/leave") {
        tables_.erase(found);
        auto currencies = Object::make();
        currencies->set("CHIPS", Value(player.chips));
        auto o = Object::make();
        o->set("status", Value("OK"));
        o->set("currencies", Value(currencies));
        return Value(o);
    }
    if (path == "table/get") return ok(table, player, nowMs);
    if (path == "bj/bet") {
        const double amount = number(params, "amount", 0);
        if (table.state != "BET") return fail("Not betting");
        if (amount < table.spec.minBet || amount > table.spec.maxBet || amount > player.chips) return fail("Invalid bet");
        player.chips -= amount;
        table.bet = amount;
        table.hand = {draw(table), draw(table)};
        table.dealer = {draw(table), draw(table)};
        table.holeShown = false;
        table.state = "PLAY";
        if (bestValue(table.hand) == 21) dealerPlays(table, player);
    } else if (path == "bj/hit" || path == "bj/stand" || path == "bj/doubledown") {
        if (table.state != "PLAY") return fail("Not your turn");
        if (path == "bj/doubledown") {
            if (table.hand.size() != 2 || player.chips < table.bet) return fail("Cannot double");
            player.chips -= table.bet;
            table.bet *= 2;
        }
        if (path != "bj/stand") table.hand.push_back(draw(table));
        if (path != "bj/hit" || bestValue(table.hand) >= 21) dealerPlays(table, player);
    } else if (path == "bj/readyForNextRound") {
        if (table.state == "DONE") {
            const std::size_t used = table.next;
            const bool continuous = table.spec.reshufflePercent == 0 || table.spec.reshufflePercent == 100;
            if (continuous || used * 100 >= table.shoe.size() * static_cast<std::size_t>(table.spec.reshufflePercent)) {
                shuffle(table);
            }
            table.hand.clear();
            table.dealer.clear();
            table.bet = 0;
            table.round += 1;
            table.state = "BET";
        }
    } else {
        return fail("Unknown table request " + path);
    }
    table.revision += 1;
    return ok(table, player, nowMs);
}

}  // namespace lumi::devserver
