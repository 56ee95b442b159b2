/*
 * Runs single-seat blackjack against an automatic dealer, with specs read from JSON and one table
 * per user id. A request goes through handle, which checks the table's state, changes cards and
 * chips, appends actions to the table's log and answers with a snapshot holding that log. The
 * state moves from BET to PLAY to DONE and back to BET, and a request made in the wrong state is
 * refused or changes nothing. The stake leaves the player's chips when the bet is placed, so
 * settlement pays back stake and winnings together. Seat 0 is the dealer and seat 1 the player
 * throughout.
 */
#include "tools/devserver/CardTables.h"

#include <algorithm>

#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "tools/devserver/JsonFile.h"

namespace lumi::devserver {
namespace {

// A card is one rank character followed by one suit character, with T for ten so that every card
// has two. handValues scores the first character alone. "Xx" stands for a face-down card and is
// never in the shoe.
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

// A parameter that is absent or that std::stod cannot parse or represent gives the fallback
// instead of an exception.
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

Value ints(const std::vector<int32_t>& list) {
    auto a = Array::make();
    for (int32_t v : list) a->push(Value(v));
    return Value(a);
}

// How many recent actions a snapshot carries.
constexpr std::size_t KEPT_ACTIONS = 40;
// Seconds a player has to act.
constexpr int64_t TIME_TO_ACT_MS = 20000;

}  // namespace

// Reads the specs that sit chooses from. A folder that cannot be opened yields no entries and no
// error, and sit then answers "No tables". The first unreadable spec file ends the load with its
// error, while specs read before it stay.
std::optional<std::string> CardTables::load(const std::filesystem::path& contentDir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "Data", ec)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 matches only at the start of the name, so this is a prefix test.
        if (name.rfind("TableSpec", 0) != 0 || entry.path().extension() != ".json") continue;
        Value data;
        if (auto error = readJson(entry.path(), data)) return error;
        Spec spec;
        // A file without an id is stored under 0, and of two files with the same id the one read
        // later replaces the other. The fields below with a spec default keep it when the JSON has
        // no usable value.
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

// Returns the possible totals in ascending order, so the last one is the best to play. Aces count
// 1, and a second total is added when one of them can count 11 without passing 21: A and 7 give
// {8, 18}, A, K and 5 give {16}. Two aces at 11 would be 22, so one raise is enough. No cards give
// an empty list, while a lone hidden card gives {0}.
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

// Rebuilds the shoe from full decks, 52 cards each, before mixing it. Dealt cards are not removed
// from the vector; next marks the first undealt one, so it has to return to 0 here.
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

// Builds the client's view of the table without changing it. The hole card is masked in a copy of
// the dealer's hand, so the table keeps the real card for scoring and for the later reveal.
Value CardTables::snapshot(const Table& table, const DevPlayer& player, int64_t nowMs) const {
    std::vector<std::string> dealer = table.dealer;
    if (!table.holeShown && dealer.size() > 1) dealer[0] = "Xx";
    auto hand = Object::make();
    hand->set("cards", strings(table.hand));
    auto values = Array::make();
    for (int32_t v : handValues(table.hand)) values->push(Value(v));
    hand->set("handValues", Value(values));
    // A bet of 0 means no bet is placed and goes out as null.
    hand->set("bet", table.bet > 0 ? Value(table.bet) : Value::null());
    std::vector<std::string> buttons;
    if (table.state == "BET") buttons = {"BET"};
    // Doubling is offered on the first two cards only, the same condition handle checks and
    // emitTurn announces.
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
    game->set("actions", Value(Array::make(table.actions)));
    return Value(game);
}

Value CardTables::ok(const Table& table, const DevPlayer& player, int64_t nowMs) const {
    auto o = Object::make();
    o->set("status", Value("OK"));
    o->set("game", snapshot(table, player, nowMs));
    return Value(o);
}

// Opens a new table for the player, replacing one the player already has. Without a theme the
// first spec is taken; with one, the names are compared with spaces removed, so "High Roller"
// finds "HighRoller". The table keeps its own copy of the spec.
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
    emitWaitingForBets(table, nowMs);
    tables_[player.userId] = std::move(table);
    // The local table has been moved from, so the answer is built from the stored one.
    return ok(tables_[player.userId], player, nowMs);
}

// Finishes the round once the player is done: turns up the hole card, draws by the spec's rules
// and settles. The dealer must already hold cards, since the best total is read from a list that
// is empty for an empty hand.
void CardTables::dealerPlays(Table& table, DevPlayer& player) {
    table.holeShown = true;
    // A busted player has lost already, so the dealer draws nothing.
    if (bestValue(table.hand) <= 21) {
        for (;;) {
            const auto values = handValues(table.dealer);
            const int32_t best = values.back();
            // Two totals mean an ace is counting 11, so A and 6, {7, 17}, is a soft 17 while K and
            // 7 is not. With dealerHitBelow at 17 the dealer stops on both, unless dealerHitsSoft
            // makes it draw on the first.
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

// Credits the player and closes the round. The stake was taken earlier, so with a bet of 10 a win
// returns 20, a push 10 and a loss nothing; a blackjack at a payout of 1.5 returns 10 + 15 = 25.
// The bust test comes first, so a hand over 21 loses whatever the dealer holds.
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

// Stamps an action with its type, round, time and the next revision, then appends it to the log.
// The revision keeps rising when the log is cleared, so it orders actions across rounds.
void CardTables::emit(Table& table, const std::string& kind, Value fields, int64_t nowMs) {
    Ref<Object> action = fields.asObject() ? fields.asObject() : Object::make();
    action->set("type", Value("com.vantrelgames.blackjack.BlackjackActions$" + kind));
    action->set("revision", Value(++table.revision));
    action->set("round", Value(table.round));
    action->set("timestamp", Value(Date{static_cast<double>(nowMs)}));
    table.actions.push_back(Value(action));
    // Actions arrive one at a time, so dropping the oldest one is enough to hold the limit.
    if (table.actions.size() > KEPT_ACTIONS) table.actions.erase(table.actions.begin());
}

// The hand passed in must end with the card being dealt, because both the card's index and the
// running totals come from it. A third card thus gets cardNumber 2.
void CardTables::emitDeal(Table& table, int32_t seat, const std::string& card, const std::vector<std::string>& hand,
                          int64_t nowMs) {
    auto deal = Object::make();
    deal->set("seat", Value(seat));
    deal->set("hand", Value(0));
    deal->set("card", Value(card));
    deal->set("cardNumber", Value(static_cast<int32_t>(hand.size()) - 1));
    deal->set("handValues", ints(handValues(hand)));
    emit(table, "DealAction", Value(deal), nowMs);
}

void CardTables::emitTurn(Table& table, int64_t nowMs) {
    auto turn = Object::make();
    turn->set("seat", Value(1));
    turn->set("hand", Value(0));
    turn->set("enabledButtons", strings(table.hand.size() == 2 ? std::vector<std::string>{"HIT", "STAND", "DOUBLE_DOWN"}
                                                                : std::vector<std::string>{"HIT", "STAND"}));
    turn->set("deadline", Value(Date{static_cast<double>(nowMs + TIME_TO_ACT_MS)}));
    emit(table, "ItsYourTurnAction", Value(turn), nowMs);
}

void CardTables::emitWaitingForBets(Table& table, int64_t nowMs) {
    auto waiting = Object::make();
    waiting->set("enabledButtons", strings({"BET"}));
    waiting->set("deadline", Value(Date{static_cast<double>(nowMs + TIME_TO_ACT_MS)}));
    emit(table, "WaitingForBets", Value(waiting), nowMs);
}

// Reports a round that dealerPlays has already settled, so the chips shown include the payout. The
// dealer needs at least two cards. dealerDrawnFrom is the index of the first card drawn after the
// deal: for K, 6 and then 5 it is 2, giving a reveal with {16} and one deal with {21}.
void CardTables::emitRoundEnd(Table& table, const DevPlayer& player, std::size_t dealerDrawnFrom, bool bust, int64_t nowMs) {
    auto reveal = Object::make();
    reveal->set("seat", Value(0));
    reveal->set("hand", Value(0));
    reveal->set("cardNumber", Value(0));
    reveal->set("card", Value(table.dealer.front()));
    reveal->set("handValues", ints(handValues({table.dealer.begin(), table.dealer.begin() + 2})));
    emit(table, "RevealCardAction", Value(reveal), nowMs);
    for (std::size_t i = dealerDrawnFrom; i < table.dealer.size(); ++i) {
        emitDeal(table, 0, table.dealer[i], {table.dealer.begin(), table.dealer.begin() + static_cast<std::ptrdiff_t>(i) + 1},
                 nowMs);
    }
    // A bust was already announced by handle, so no second result is sent. The cases below repeat
    // settle's and must change together with them, or the announced result would disagree with the
    // chips.
    if (!bust) {
        const int32_t mine = bestValue(table.hand);
        const int32_t theirs = bestValue(table.dealer);
        const bool blackjack = mine == 21 && table.hand.size() == 2;
        const bool dealerBlackjack = theirs == 21 && table.dealer.size() == 2;
        auto result = Object::make();
        result->set("seat", Value(1));
        result->set("hand", Value(0));
        result->set("chips", Value(player.chips));
        std::string kind = "LoseAction";
        if (blackjack && !dealerBlackjack) {
            kind = "BlackjackAction";
            // winAmount leaves out the returned stake: a bet of 10 at 1.5 reports 15, although
            // settle credited 25.
            result->set("winAmount", Value(table.bet * table.spec.blackjackPayout));
        } else if (theirs > 21 || mine > theirs) {
            kind = "WinAction";
            result->set("winAmount", Value(table.bet));
        } else if (mine == theirs) {
            kind = "PushAction";
        }
        emit(table, kind, Value(result), nowMs);
    }
    auto identity = Object::make();
    identity->set("userId", Value(player.userId));
    auto summary = Object::make();
    summary->set("seatNumber", Value(1));
    summary->set("chips", Value(player.chips));
    summary->set("xp", Value(player.xp));
    summary->set("player", Value(identity));
    auto summaries = Array::make();
    summaries->push(Value(summary));
    auto end = Object::make();
    end->set("seatSummaries", Value(summaries));
    end->set("shoeCardsRemaining", Value(static_cast<int32_t>(table.shoe.size() - table.next)));
    emit(table, "EndOfRoundAction", Value(end), nowMs);
}

// Returns nullopt for paths that are not table requests, so the caller can tell them from a
// refusal, which is a FAIL value. Sitting is handled before the table check because it is the one
// request that needs no table.
std::optional<Value> CardTables::handle(const std::string& path, DevPlayer& player, const Params& params, int64_t nowMs) {
    if (path == "bj/sit") return sit(player, params, nowMs);
    const auto found = tables_.find(player.userId);
    const bool tablePath = path == "table/get" || path.rfind("bj/", 0) == 0;
    if (!tablePath) return std::nullopt;
    if (found == tables_.end()) return fail("Not at a table");
    Table& table = found->second;
    if (path == "bj/leave") {
        // Erasing ends the life of the object table refers to, so the answer uses the player
        // alone.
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
        // Each bet starts a fresh log, with the bet as its first action.
        table.actions.clear();
        auto bet = Object::make();
        bet->set("seat", Value(1));
        bet->set("hand", Value(0));
        bet->set("betAmount", Value(amount));
        bet->set("chips", Value(player.chips));
        emit(table, "BetAction", Value(bet), nowMs);
        // Both hands are complete before any card is announced. The deals below still alternate
        // between player and dealer, each passing only the cards visible up to that point.
        table.hand = {draw(table), draw(table)};
        table.dealer = {draw(table), draw(table)};
        // The dealer's first card is the hole card, dealt face down.
        emitDeal(table, 1, table.hand[0], {table.hand[0]}, nowMs);
        emitDeal(table, 0, "Xx", {"Xx"}, nowMs);
        emitDeal(table, 1, table.hand[1], table.hand, nowMs);
        emitDeal(table, 0, table.dealer[1], {"Xx", table.dealer[1]}, nowMs);
        // The flag has to be cleared before the check for 21, since dealerPlays sets it again when
        // the round ends at once.
        table.holeShown = false;
        table.state = "PLAY";
        if (bestValue(table.hand) == 21) {
            dealerPlays(table, player);
            // The dealer was dealt two cards, so anything it drew starts at index 2.
            emitRoundEnd(table, player, 2, false, nowMs);
        } else {
            emitTurn(table, nowMs);
        }
    } else if (path == "bj/hit" || path == "bj/stand" || path == "bj/doubledown") {
        if (table.state != "PLAY") return fail("Not your turn");
        auto move = Object::make();
        move->set("seat", Value(1));
        move->set("hand", Value(0));
        if (path == "bj/doubledown") {
            // Doubling takes a second stake equal to the first: a bet of 10 costs 10 more and
            // becomes 20, which settle then pays on. The refusal comes before anything is changed.
            if (table.hand.size() != 2 || player.chips < table.bet) return fail("Cannot double");
            player.chips -= table.bet;
            table.bet *= 2;
            move->set("newBet", Value(table.bet));
            move->set("chips", Value(player.chips));
            emit(table, "DoubleDownAction", Value(move), nowMs);
        }
        // A hit and a double both take one card here; the double then ends the turn below.
        if (path != "bj/stand") {
            table.hand.push_back(draw(table));
            emitDeal(table, 1, table.hand.back(), table.hand, nowMs);
        }
        if (path == "bj/hit") {
            move->set("card", Value(table.hand.back()));
            move->set("handValues", ints(handValues(table.hand)));
            emit(table, "HitAction", Value(move), nowMs);
        } else if (path == "bj/stand") {
            emit(table, "StandAction", Value(move), nowMs);
        }
        const bool bust = bestValue(table.hand) > 21;
        if (bust) {
            auto busted = Object::make();
            busted->set("seat", Value(1));
            busted->set("hand", Value(0));
            emit(table, "BustAction", Value(busted), nowMs);
        }
        // Standing and doubling always end the turn, and a hit ends it on reaching 21 or more. 15
        // plus a 6 therefore goes straight to the dealer, while 15 plus a 5 gives the player
        // another turn.
        if (path != "bj/hit" || bestValue(table.hand) >= 21) {
            // Taken before dealerPlays appends to the hand, otherwise the dealer's draws would not
            // be announced.
            const std::size_t drawnFrom = table.dealer.size();
            dealerPlays(table, player);
            emitRoundEnd(table, player, drawnFrom, bust, nowMs);
        } else {
            emitTurn(table, nowMs);
        }
    } else if (path == "bj/readyForNextRound") {
        // In any other state the request changes nothing and gets the current snapshot, so
        // repeating it does not skip a round.
        if (table.state == "DONE") {
            const std::size_t used = table.next;
            // 0 and 100 both mean a new shoe every round. Other values are the share of the shoe
            // that must be dealt first: with 312 cards and 75, 234 dealt cards give 23400 on both
            // sides and trigger the shuffle, 233 do not. Multiplying both sides avoids rounding
            // from integer division.
            const bool continuous = table.spec.reshufflePercent == 0 || table.spec.reshufflePercent == 100;
            const bool reshuffle =
                continuous || used * 100 >= table.shoe.size() * static_cast<std::size_t>(table.spec.reshufflePercent);
            if (reshuffle) shuffle(table);
            table.hand.clear();
            table.dealer.clear();
            table.bet = 0;
            table.round += 1;
            table.state = "BET";
            // Clearing comes before the two emits so that they survive as the new round's first
            // actions, and they carry the new round number because it was raised above.
            table.actions.clear();
            if (reshuffle) emit(table, "ShuffleAction", Value(Object::make()), nowMs);
            emitWaitingForBets(table, nowMs);
        }
    } else {
        return fail("Unknown table request " + path);
    }
    return ok(table, player, nowMs);
}

}  // namespace lumi::devserver
