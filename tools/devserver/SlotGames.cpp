/*
 * Runs the slot machines of the local server: it loads specs and pay tables, seats players, plays
 * their spins and answers each request with a JSON record and a short note. A game is kept per
 * player and machine; sitting creates it, and later calls find it by its id or, for the test
 * controls, by its spec id. A spin is checked in full, gets its stops and pay, moves chips, xp and
 * free spins together, and is then booked under its request id. Tournaments have no timer: they
 * move on when a request passes in the current time.
 */
#include "tools/devserver/SlotGames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "tools/devserver/BigWins.h"
#include "tools/devserver/JsonFile.h"

namespace lumi::devserver {
namespace {

constexpr const char* RECORD_PREFIX = "com.vantrelgames.slots.data.";

Value object(std::initializer_list<std::pair<const char*, Value>> members) {
    auto o = Object::make();
    for (const auto& [name, value] : members) o->set(name, value);
    return Value(o);
}

Value failure(const std::string& message) { return object({{"status", "FAIL"}, {"message", message}}); }

template <typename T>
Value listOf(const std::vector<T>& items) {
    auto a = Array::make();
    for (const T& item : items) a->push(Value(item));
    return Value(a);
}

Value rowsOf(const std::vector<std::vector<std::string>>& rows) {
    auto a = Array::make();
    for (const auto& row : rows) a->push(listOf(row));
    return Value(a);
}

// Keeps the length of the list: an entry that is no number becomes 0 instead of being dropped, so
// indexes still line up with reels. A value that is no list gives an empty vector.
std::vector<int32_t> intsOf(const Value& list) {
    std::vector<int32_t> out;
    if (const auto a = list.asArray()) {
        for (const Value& v : a->dense) out.push_back(static_cast<int32_t>(v.asNumber().value_or(0)));
    }
    return out;
}

// An entry that is no text keeps its place as an empty string, so the stop positions on a strip do
// not shift.
std::vector<std::string> textsOf(const Value& list) {
    std::vector<std::string> out;
    if (const auto a = list.asArray()) {
        for (const Value& v : a->dense) out.emplace_back(v.asString().value_or(""));
    }
    return out;
}

// The last segment of a class name.
std::string shortName(std::string_view type) {
    // "a.b.DesignedReelSet" gives "DesignedReelSet"; a name without a dot is returned whole.
    const std::size_t dot = type.find_last_of('.');
    return std::string(dot == std::string_view::npos ? type : type.substr(dot + 1));
}

// A designed set's strips; a generated set's laid out from its counts, each symbol spread
// evenly over its reel (in name order: the server has no need of the client's shuffle).
std::vector<std::vector<std::string>> stripsOf(const Value& set) {
    // An unknown kind falls through to no strips, and a machine left without paid-spin strips
    // makes load fail.
    const std::string kind = shortName(set["_type"].asString().value_or(""));
    std::vector<std::vector<std::string>> strips;
    if (kind == "DesignedReelSet") {
        if (const auto reels = set["reelSymbolNames"].asArray()) {
            for (const Value& reel : reels->dense) strips.push_back(textsOf(reel));
        }
    } else if (kind == "GeneratedReelSet") {
        const auto counts = set["reelSymbols"].asObject();
        if (!counts) return strips;
        std::size_t reels = 0;
        // The longest count list decides the number of reels. A symbol with a shorter list is
        // absent from the reels beyond it.
        for (const auto& [name, list] : counts->members()) reels = std::max(reels, intsOf(list).size());
        for (std::size_t reel = 0; reel < reels; ++reel) {
            std::vector<std::pair<std::string, int>> entries;
            int total = 0;
            for (const auto& [name, list] : counts->members()) {
                const auto c = intsOf(list);
                const int count = reel < c.size() && c[reel] > 0 ? c[reel] : 0;
                if (count > 0) entries.emplace_back(name.str(), count);
                total += count;
            }
            std::vector<std::string> strip;
            std::vector<double> next(entries.size());
            // A symbol's spacing is total / count, and its first due position is half of that.
            // With two A and one B the total is 3: A is due at 0.75 and then every 1.5, B at 1.5,
            // so the strip becomes A, B, A.
            for (std::size_t i = 0; i < entries.size(); ++i) next[i] = 0.5 * total / entries[i].second;
            std::vector<int> placed(entries.size(), 0);
            for (int k = 0; k < total; ++k) {
                std::size_t best = entries.size();
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    // Takes the symbol that is due first and not yet used up; the strict
                    // comparison leaves a tie with the earlier entry. The counts add up to
                    // `total`, so a symbol is always left and `best` is a valid index after the
                    // loop.
                    if (placed[i] < entries[i].second && (best == entries.size() || next[i] < next[best])) best = i;
                }
                strip.push_back(entries[best].first);
                next[best] += static_cast<double>(total) / entries[best].second;
                ++placed[best];
            }
            // A reel on which no symbol has a count still adds its empty strip, so the reels after
            // it keep their index; window shows blanks for it.
            strips.push_back(std::move(strip));
        }
    }
    return strips;
}

std::map<int, double> paysOf(const Value& table) {
    std::map<int, double> out;
    if (const auto o = table.asObject()) {
        // The object's keys are text, so "3" becomes 3. Callers then look the map up with the
        // number of symbols that landed.
        for (const auto& [count, pay] : o->members()) out[std::atoi(count.str().c_str())] = pay.asNumber().value_or(0);
    }
    return out;
}

// A missing field and an empty one look the same here. Code that has to tell them apart asks the
// map itself with count or find.
std::string param(const SlotGames::Params& params, const char* name) {
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

// A number of a form field; none when the field is missing or is no finite number.
std::optional<double> number(const SlotGames::Params& params, const char* name) {
    const std::string text = param(params, name);
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text has to be used up, so "12abc" is refused instead of read as 12. strtod also
    // accepts "inf" and "nan", which the finite test turns away.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "1,2,3" as stops, fitted to the machine's reels (missing ones at 0).
std::vector<int32_t> stopsOf(const std::string& text, std::size_t reels) {
    std::vector<int32_t> stops;
    std::stringstream list(text);
    for (std::string part; std::getline(list, part, ',');) stops.push_back(std::atoi(part.c_str()));
    // For five reels "3,7" becomes 3, 7, 0, 0, 0, and numbers beyond the last reel are cut off. A
    // part that is no number has already become 0 through atoi.
    stops.resize(reels, 0);
    return stops;
}

// A scripted record as the answer carries it: without a type it is of `defaultType`, and a
// short type name gets the records' package. False for a record that is no object.
bool typed(const Value& record, const char* defaultType) {
    const auto fields = record.asObject();
    if (!fields) return false;
    std::string type(fields->get("_type").asString().value_or(""));
    if (type.empty()) type = defaultType;
    if (type.find('.') == std::string::npos) type = RECORD_PREFIX + type;
    // The fields are a handle to the record's own object, so this changes the record in place
    // although it came in as const; callers go on using the same value.
    fields->set("_type", Value(type));
    return true;
}

// A scripted JSON list of records; none for a field that is no list of objects.
std::optional<Value> recordsOf(const std::string& text, const char* defaultType) {
    json::ParseResult parsed = json::parse(text);
    const auto list = parsed.ok() ? parsed.value.asArray() : nullptr;
    if (!list) return std::nullopt;
    // One entry that is no object refuses the whole list, so a script is never queued with some of
    // its records left out.
    for (const Value& record : list->dense) {
        if (!typed(record, defaultType)) return std::nullopt;
    }
    return std::move(parsed.value);
}

// The chips a list of pick prizes wins, with the additional prizes.
double pickChips(const Value& prizes) {
    double chips = 0;
    if (const auto list = prizes.asArray()) {
        for (const Value& prize : list->dense) {
            const std::string type(prize["type"].asString().value_or(""));
            // A prize of another type adds no chips itself, but its additional prizes still count.
            // CHIPS 100 with an additional CHIPS 50 gives 150. The recursion ends at a prize
            // without a list of additional prizes.
            if (type == "CHIPS" || type == "PROGRESSIVE") chips += prize["amount"].asNumber().value_or(0);
            chips += pickChips(prize["additionalPrizes"]);
        }
    }
    return chips;
}

// A scripted bonus outcome that names only its game plays the machine's demo pick game, and
// pays what its picked prizes win.
void fillPickBonuses(const Value& outcomes, const std::string& pickBonus) {
    const auto list = outcomes.asArray();
    if (!list || pickBonus.empty()) return;
    for (const Value& outcome : list->dense) {
        const auto result = outcome["bonusResult"].asObject();
        // A result that already brings stages or a type is taken as fully scripted and stays as it
        // is; only a bare one is filled in.
        if (!result || !result->get("stages").isNullish() || !result->get("_type").isNullish()) continue;
        // Parsed anew for each outcome, so each has an object of its own. With a shared one,
        // setting the name for one outcome would rename the others too.
        json::ParseResult parsed = json::parse(pickBonus);
        const auto pick = parsed.ok() ? parsed.value.asObject() : nullptr;
        if (!pick) continue;
        if (const auto name = result->get("name"); !name.isNullish()) pick->set("name", name);
        double chips = 0;
        if (const auto stages = pick->get("stages").asArray()) {
            // Only prizes under "picked" count; whatever else a stage carries adds nothing to the
            // payout.
            for (const Value& stage : stages->dense) chips += pickChips(stage["picked"]);
        }
        outcome.asObject()->set("bonusResult", parsed.value);
        // Replaces a payout the script may have given, so the chips addPay credits later agree
        // with the prizes the client shows.
        outcome.asObject()->set("payout", Value(chips));
    }
}

// Adds what the outcomes pay and award.
void addPay(SlotGames::Pay& paid, const Value& outcomes) {
    const auto list = outcomes.asArray();
    if (!list) return;
    for (const Value& outcome : list->dense) {
        // A missing multiplier counts as 1, and free spins are not multiplied: payout 200,
        // multiplier 3 and 5 free spins add 600 chips and 5 spins. The sums grow on top of what
        // `paid` holds, so a spin can add its nudge steps one after another.
        paid.payout += outcome["payout"].asNumber().value_or(0) * outcome["multiplier"].asNumber().value_or(1);
        paid.awarded += static_cast<int>(outcome["freeSpins"].asNumber().value_or(0));
    }
}

}  // namespace

int32_t SlotMachine::reelCount() const {
    // The paid-spin strips decide the count. load refuses a machine for which this is 0, so a
    // loaded machine has at least one reel.
    const auto& bet = stripsFor(SlotGames::BET);
    return static_cast<int32_t>(bet.size());
}

const std::vector<std::vector<std::string>>& SlotMachine::stripsFor(const std::string& spinType) const {
    // Static, so the returned reference stays valid for a machine that has no strips.
    static const std::vector<std::vector<std::string>> none;
    // A spin type whose set is missing or came out empty plays on the paid-spin strips, so a spec
    // need not define free-spin reels.
    if (const auto it = strips.find(spinType); it != strips.end() && !it->second.empty()) return it->second;
    if (const auto it = strips.find(SlotGames::BET); it != strips.end()) return it->second;
    return none;
}

// Stops at the first file that cannot be used and leaves what was loaded before it in place. Line
// bets are appended and machines are stored by id, so the method expects to run once on a fresh
// object.
std::optional<std::string> SlotGames::load(const std::filesystem::path& contentDir) {
    Value table;
    if (auto error = readJson(contentDir / "Slots.json", table)) return error;
    for (int32_t bet : intsOf(table["validLineBets"])) validLineBets_.push_back(bet);
    defaultLineBet_ = table["defaultLineBet"].asNumber().value_or(1);
    maxChipBank_ = table["maxChipBank"].asNumber().value_or(0);

    // With the error code the iterator does not throw when the directory cannot be opened: the
    // loop then runs zero times and the code is checked after it.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "Data", ec)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 is a plain "starts with" test. Other files in the directory are
        // passed over without an error.
        if (name.rfind("SlotMachineSpec", 0) != 0 || entry.path().extension() != ".json") continue;
        Value spec;
        if (auto error = readJson(entry.path(), spec)) return error;
        SlotMachine machine;
        machine.id = static_cast<int32_t>(spec["id"].asNumber().value_or(0));
        machine.betMultiplier = spec["betMultiplier"].asNumber().value_or(1);
        machine.bigWinThreshold = spec["bigWinThreshold"].asNumber().value_or(0);
        machine.windowHeight = static_cast<int32_t>(spec["windowHeight"].asNumber().value_or(3));
        machine.tournament = spec["tournament"].asBool().value_or(false);
        machine.tournamentStartingCredits = spec["tournamentStartingCredits"].asNumber().value_or(5'000);
        // The spec counts in seconds: the default of 300 becomes 300,000 ms.
        machine.tournamentDurationMs = spec["tournamentDuration"].asNumber().value_or(300) * 1000;
        if (const auto lines = spec["paylines"].asArray()) {
            for (const Value& line : lines->dense) machine.paylines.push_back(intsOf(line));
        }
        const Value& reels = spec["reels"];
        // A spec carries either one set per spin type or a single set. The single one is filed
        // under BET, from where stripsFor serves it to free spins as well.
        if (shortName(reels["_type"].asString().value_or("")) == "SpinTypeReelSets") {
            if (const auto sets = reels["sets"].asObject()) {
                for (const auto& [type, set] : sets->members()) machine.strips[type.str()] = stripsOf(set);
            }
        } else {
            machine.strips[BET] = stripsOf(reels);
        }
        // The tiers are read only when the flag is set. From here on an empty list is what marks a
        // machine without jackpots, and the flag itself is not kept.
        if (spec["hasProgressives"].asBool().value_or(false)) {
            if (const auto tiers = spec["progressives"].asArray()) {
                for (const Value& tier : tiers->dense) {
                    machine.progressives.emplace_back(tier["seed"].asNumber().value_or(0), tier["max"].asNumber().value_or(0));
                }
            }
        }
        // Pays are not part of the spec; they come from the shared table under the machine's id as
        // text, so machine 7 reads the key "7".
        const Value& pays = table["machines"][std::to_string(machine.id)];
        if (const auto lines = pays["lines"].asObject()) {
            for (const auto& [symbol, counts] : lines->members()) machine.linePays[symbol.str()] = paysOf(counts);
        }
        machine.scatterPays = paysOf(pays["scatter"]);
        for (const auto& [count, spins] : paysOf(pays["freeSpins"])) machine.freeSpins[count] = static_cast<int>(spins);
        // Kept as JSON text because fillPickBonuses changes the game it hands out and therefore
        // parses a fresh one each time.
        if (pays["pickBonus"].asObject()) machine.pickBonus = json::write(pays["pickBonus"]);
        // One machine without reels fails the whole load, and the file name in the error tells
        // which. Reel counts and line checks later depend on this.
        if (machine.reelCount() == 0) return name + " has no reels the local server can play";
        machines_[machine.id] = std::move(machine);
    }
    if (ec) return "cannot read " + (contentDir / "Data").string() + ": " + ec.message();
    return std::nullopt;
}

// The stops are kept per machine, not per player. They apply to each drawStops call there, so to
// first stops on sitting down and to bots as well as to spins, until an empty list lifts them.
void SlotGames::forceStops(int32_t specId, std::vector<int32_t> stops) {
    if (stops.empty()) forcedStops_.erase(specId);
    else forcedStops_[specId] = std::move(stops);
}

std::size_t SlotGames::bookingCount() const {
    std::size_t count = 0;
    for (const auto& [user, bookings] : bookings_) count += bookings.byRequest.size();
    return count;
}

// The pointer leads into the stored bookings, so it must not be kept across later spins of the
// player: one of them may push this booking out.
const Value* SlotGames::booking(const std::string& userId, const std::string& requestId) const {
    const auto player = bookings_.find(userId);
    if (player == bookings_.end()) return nullptr;
    const auto it = player->second.byRequest.find(requestId);
    return it == player->second.byRequest.end() ? nullptr : &it->second;
}

std::vector<std::vector<std::string>> SlotGames::window(const std::vector<std::vector<std::string>>& strips,
                                                        const std::vector<int32_t>& stops, int32_t rows) {
    // The result is indexed by row first, then by reel. A negative height is raised to 0, since
    // its conversion to an unsigned size would ask for an enormous vector.
    std::vector<std::vector<std::string>> out(static_cast<std::size_t>(std::max(rows, 0)));
    for (std::size_t row = 0; row < out.size(); ++row) {
        for (std::size_t reel = 0; reel < strips.size(); ++reel) {
            const auto& strip = strips[reel];
            const auto length = static_cast<int64_t>(strip.size());
            if (length == 0) {
                // The blank keeps the row as wide as the number of reels, so out[row][reel] exists
                // for each of them.
                out[row].emplace_back();
                continue;
            }
            const int64_t stop = reel < stops.size() ? stops[reel] : 0;
            // The stop is the strip position shown in the top row, and the strip wraps at its end.
            // Adding the length once more handles negative stops: with length 10, stop -3 and row
            // 1 give -2, which becomes 8.
            const int64_t index = ((stop + static_cast<int64_t>(row)) % length + length) % length;
            out[row].push_back(strip[static_cast<std::size_t>(index)]);
        }
    }
    return out;
}

std::vector<int32_t> SlotGames::drawStops(const SlotMachine& machine, const std::string& spinType) {
    const auto& strips = machine.stripsFor(spinType);
    if (const auto it = forcedStops_.find(machine.id); it != forcedStops_.end()) {
        std::vector<int32_t> stops = it->second;
        // Fits a copy to the strips of this spin type, as free spins may have another number of
        // reels. The stored stops stay untouched for the next draw.
        stops.resize(strips.size(), 0);
        return stops;
    }
    std::vector<int32_t> stops;
    for (const auto& strip : strips) {
        // Both bounds are inclusive, hence size - 1. For an empty strip the range is held at 0 to
        // 0, because a distribution whose upper bound lies below the lower one is undefined.
        std::uniform_int_distribution<int32_t> draw(0, std::max<int32_t>(static_cast<int32_t>(strip.size()) - 1, 0));
        stops.push_back(draw(random_));
    }
    return stops;
}

SlotGames::Game* SlotGames::gameOf(const DevPlayer& player, const Params& params) {
    const auto bank = number(params, "bankId");
    const auto gameId = number(params, "gameId");
    // The two fields are names for the same id. Either one is enough, but a request that sends
    // both must have them agree.
    const auto id = bank ? bank : gameId;
    if (!id || (bank && gameId && *bank != *gameId)) return nullptr;
    // Only the player's own games are searched, so the id of somebody else's game is answered as
    // unknown.
    const auto games = games_.find(player.userId);
    if (games == games_.end()) return nullptr;
    for (auto& [specId, game] : games->second) {
        // Compared as doubles, so a fractional id matches no game; cutting it to an integer first
        // could hit one.
        if (static_cast<double>(game.id) == *id) return &game;
    }
    return nullptr;
}

Value SlotGames::playerEntry(const DevPlayer& player, bool withSlotsState) const {
    Value entry = object({{"_type", std::string(RECORD_PREFIX) + "SlotMachinePlayer"},
                          {"userId", player.userId},
                          {"firstName", player.firstName},
                          {"playerId", player.userId},
                          {"seatNumber", 0},
                          {"chips", player.chips},
                          {"xp", player.xp},
                          {"level", 1},
                          {"place", 0},
                          {"payout", 0}});
    // seat asks for this part for the signed-in player; gameRecord leaves it out of the entries it
    // builds.
    if (withSlotsState) {
        auto spins = Object::make();
        if (const auto it = freeSpins_.find(player.userId); it != freeSpins_.end()) {
            // Free spins are stored by machine, and an entry stays after its spins are used up, so
            // a machine can be listed here with 0 spins.
            for (const auto& [specId, state] : it->second) {
                spins->set(std::to_string(specId), object({{"spins", state.spins},
                                                           {"wager", state.wager},
                                                           {"totalWinnings", state.totalWinnings}}));
            }
        }
        entry.asObject()->set("slotsState", object({{"freeSpins", Value(spins)}}));
    }
    return entry;
}

Value SlotGames::gameRecord(const Game& game, const DevPlayer& player, int64_t nowMs) const {
    auto players = Object::make();
    players->set(player.userId, playerEntry(player, false));
    for (const Bot& bot : game.bots) {
        players->set(bot.id, object({{"_type", std::string(RECORD_PREFIX) + "SlotMachinePlayer"},
                                     {"userId", bot.id},
                                     {"firstName", "Demo"},
                                     {"playerId", bot.id},
                                     {"seatNumber", bot.seat},
                                     {"chips", bot.chips},
                                     {"place", 0},
                                     {"payout", 0}}));
    }
    auto actions = Array::make();
    // Each record carries the whole list of actions still kept, not just those since the last
    // answer.
    for (const Value& action : game.actions) actions->push(action);
    Value record = object({{"_type", std::string(RECORD_PREFIX) + "SlotsBankData"},
                           {"id", Value(game.id)},
                           {"revision", game.revision},
                           {"specId", game.specId},
                           {"spinNumber", game.spinNumber},
                           {"status", "ACTIVE"},
                           {"state", "PLAYING"},
                           {"serverTime", Value(nowMs)},
                           {"players", Value(players)},
                           {"actions", Value(actions)}});
    if (game.tournament) {
        const Tournament& t = *game.tournament;
        // The order of the tests matters: an ended tournament is also a started one, so `ended`
        // has to be asked first.
        const char* state = t.ended ? "TOURNAMENT_ENDED" : t.started ? "TOURNAMENT_IN_PROGRESS" : "WAIT_TOURNAMENT_START";
        record.asObject()->set("state", Value(state));
        record.asObject()->set("tournamentEnd", Value(static_cast<double>(t.endMs)));
    }
    return record;
}

Value SlotGames::nextAction(Game& game, const char* type, int64_t nowMs) {
    // Raised before the action is built, so the action carries the revision that the game has once
    // it is applied. The action is not listed yet: callers add their own fields and then pass it
    // to addAction.
    ++game.revision;
    return object({{"type", type}, {"timestamp", Value(nowMs)}, {"revision", game.revision}, {"round", game.spinNumber}});
}

void SlotGames::addAction(Game& game, Value action) {
    // The new action goes to the back and the surplus is taken from the front, so the oldest
    // actions are lost first once MAX_ACTIONS is reached.
    game.actions.push_back(std::move(action));
    while (game.actions.size() > MAX_ACTIONS) game.actions.pop_front();
}

Value SlotGames::bankOf(const DevPlayer&) const {
    return object({{"chips", 0}, {"maxChips", maxChipBank_}, {"timesBought", 0}, {"productID", 0}});
}

SlotGames::Answer SlotGames::sit(DevPlayer& player, const Params& params, int64_t nowMs) {
    const auto specId = number(params, "specId");
    // A missing or unreadable specId ends up at the same refusal as an id that no machine has.
    const auto machine = specId ? machines_.find(static_cast<int32_t>(*specId)) : machines_.end();
    if (machine == machines_.end()) return {failure("No such slot machine"), "no machine"};
    if (machine->second.tournament) return {failure("Tournaments are not played here"), "tournament"};
    // The subscripts create an empty game on the first visit, and seat recognizes it by its id of
    // 0. A later sit at the same machine returns to the existing game with its actions and
    // counters.
    return seat(games_[player.userId][machine->first], machine->second, player, nowMs);
}

SlotGames::Answer SlotGames::sitAtTournament(DevPlayer& player, const Params& params, int64_t nowMs) {
    const auto specId = number(params, "specId");
    const auto machine = specId ? machines_.find(static_cast<int32_t>(*specId)) : machines_.end();
    if (machine == machines_.end()) return {failure("No such slot machine"), "no machine"};
    if (!machine->second.tournament) return {failure("No tournament at this machine"), "no tournament"};
    Game& game = games_[player.userId][machine->first];
    // Only a new game gets a tournament here. Sitting down again keeps the present one with its
    // times, even when it has ended; leaving erases the game, so the next sit starts another.
    if (game.id == 0) {
        Tournament t;
        // Raised to 0 first, because converting a negative double to an unsigned type is
        // undefined.
        t.startingChips = static_cast<uint32_t>(std::max(0.0, machine->second.tournamentStartingCredits));
        t.startMs = nowMs;
        t.endMs = nowMs + static_cast<int64_t>(machine->second.tournamentDurationMs);
        // Marked as started at once, so advanceTournament adds no "started" action for it and has
        // only the end to wait for.
        t.started = true;
        game.tournament = t;
    }
    Answer answer = seat(game, machine->second, player, nowMs);
    answer.note += " tournament";
    return answer;
}

std::vector<SlotGames::TournamentReward> SlotGames::takeTournamentRewards(const std::string& userId) {
    const auto it = tournamentRewards_.find(userId);
    if (it == tournamentRewards_.end()) return {};
    // Moved out before the erase destroys the entry. The rewards are handed over once: a second
    // call finds nothing and returns an empty list.
    std::vector<TournamentReward> rewards = std::move(it->second);
    tournamentRewards_.erase(it);
    return rewards;
}

SlotGames::Answer SlotGames::seat(Game& game, const SlotMachine& machine, DevPlayer& player, int64_t nowMs) {
    std::string note = "game " + std::to_string(game.id);
    if (game.id == 0) {
        game.id = nextGameId_++;
        game.specId = machine.id;
        game.revision = 1;
        // Built by hand, not with nextAction, because a new game begins at revision 1 and this
        // action has to carry that same number.
        addAction(game, object({{"type", "SlotsSitAction"},
                                {"timestamp", Value(nowMs)},
                                {"revision", 1},
                                {"round", 0},
                                {"seatNumber", 0},
                                {"player", playerEntry(player, false)}}));
        note = "new game " + std::to_string(game.id);
    }
    auto lineBets = Array::make();
    for (double bet : validLineBets_) lineBets->push(Value(bet));
    // The game record is built after the sit action was added, so the first answer of a new game
    // already lists it.
    Value answer = object({{"status", "OK"},
                           {"chips", player.chips},
                           {"game", gameRecord(game, player, nowMs)},
                           {"initialStop", listOf(drawStops(machine, BET))},
                           {"validLineBets", Value(lineBets)},
                           {"hasFtueSpins", false},
                           {"defaultLineBet", defaultLineBet_},
                           {"playerBank", bankOf(player)}});
    // The signed-in player's entry carries the player's slot data.
    answer["game"]["players"].asObject()->set(player.userId, playerEntry(player, true));
    return {answer, note};
}

SlotGames::Answer SlotGames::spin(DevPlayer& player, const Params& params, int64_t nowMs) {
    Game* game = gameOf(player, params);
    if (!game) return {failure("Unknown game"), "unknown game"};
    const std::string requestId = param(params, "requestId");
    Bookings& bookings = bookings_[player.userId];
    // A repeated request id gets the booked answer back before anything is checked or drawn, so a
    // client that sends a request again is not charged twice. A request without an id is played as
    // a new spin each time.
    if (!requestId.empty()) {
        if (const auto it = bookings.byRequest.find(requestId); it != bookings.byRequest.end()) {
            return {it->second, "from booking " + requestId};
        }
    }
    const SlotMachine& machine = machines_.at(game->specId);
    const bool free = param(params, "free") == "true";
    // A reference, so the changes below are stored directly. Free spins belong to the player and
    // the machine, not to the game, and so outlast leaving it.
    FreeSpinState& freeSpins = freeSpins_[player.userId][machine.id];

    double lineBet = 0;
    std::vector<std::vector<int32_t>> lines;
    if (free) {
        if (freeSpins.spins <= 0) return {failure("No free spins"), "no free spins"};
        // A free spin takes nothing from the client's wager or lines: it plays the line bet of the
        // paid spin that won it, on all the machine's paylines.
        lineBet = freeSpins.wager;
        lines = machine.paylines;
    } else {
        const auto wager = number(params, "wager");
        if (!wager || *wager <= 0) return {failure("No wager"), "no wager"};
        lineBet = *wager;
        const json::ParseResult parsed = json::parse(param(params, "lines"));
        const auto list = parsed.ok() ? parsed.value.asArray() : nullptr;
        if (!list || list->empty()) return {failure("No lines"), "no lines"};
        for (const Value& line : list->dense) {
            std::vector<int32_t> rows = intsOf(line);
            // pay uses these rows as indexes into the window without testing them, so a line needs
            // exactly one row per reel, each within the window's height.
            const bool fits = static_cast<int32_t>(rows.size()) == machine.reelCount() &&
                              std::all_of(rows.begin(), rows.end(), [&](int32_t r) { return r >= 0 && r < machine.windowHeight; });
            if (!fits) return {failure("A line does not fit the machine"), "bad line"};
            lines.push_back(std::move(rows));
        }
        // The price is the line bet times the machine's multiplier, however many lines are sent: a
        // line bet of 100 at a multiplier of 30 costs 3,000. Up to here no chips, spins or script
        // entries have been touched.
        if (player.chips < lineBet * machine.betMultiplier) return {failure("Not enough chips"), "not enough chips"};
    }

    // A scripted answer is taken only by a spin the server accepts.
    std::optional<ScriptedSpin> scripted;
    if (!game->scripted.empty()) {
        // Each accepted spin uses up one entry, paid and free spins alike, in the order they were
        // queued.
        scripted = std::move(game->scripted.front());
        game->scripted.pop_front();
    }
    const std::string spinType = free ? FREE : BET;
    const auto& strips = machine.stripsFor(spinType);
    // Scripted stops come before forced ones, and forced ones before the random draw. A script
    // without stops leaves the choice to drawStops.
    std::vector<int32_t> stops = scripted && scripted->stops ? *scripted->stops : drawStops(machine, spinType);
    // Scripted stops were sized by the paid-spin reels; the set used for a free spin may have more
    // or fewer.
    stops.resize(strips.size(), 0);
    const auto shown = window(strips, stops, machine.windowHeight);
    const double totalBet = lineBet * machine.betMultiplier;

    Pay paid;
    if (scripted && scripted->outcomes) {
        // Scripted outcomes replace the pay calculation altogether, so they need not match the
        // symbols in the window.
        paid.outcomes = *scripted->outcomes;
        addPay(paid, paid.outcomes);
    } else {
        paid = pay(machine, shown, lines, lineBet);
    }
    if (scripted) {
        // Nudge steps pay on top of the main outcomes, and their chips and free spins join the
        // same totals. The balance is therefore credited once, for the whole spin.
        if (const auto steps = scripted->nudges.asArray()) {
            for (const Value& step : steps->dense) addPay(paid, step["outcomes"]);
        }
    }
    const Value outcomes = paid.outcomes;
    const Value wins = paid.outcomes;
    const double payout = paid.payout;
    const int awarded = paid.awarded;

    const double startingChips = player.chips;
    // Bet and win are booked in one step: 10,000 chips with a bet of 3,000 and a payout of 500
    // leave 7,500. A free spin only adds its payout.
    player.chips = player.chips - (free ? 0 : totalBet) + payout;
    // A paid spin raises the player's xp by its wager.
    if (!free) player.xp += totalBet;
    // The win is measured against the full bet, so it needs a paid spin; free spins leave the
    // count alone.
    if (!free && isBigWin(payout, totalBet, machine.bigWinThreshold)) ++player.bigWins;
    if (free) {
        // The spin being played is taken off before an award is added: with 1 left and 5 awarded
        // the player ends at 5.
        --freeSpins.spins;
        freeSpins.totalWinnings += payout;
    }
    if (awarded > 0) {
        // An award from a paid spin opens a new series with this line bet and a fresh total. An
        // award during free spins prolongs the running series, whose wager and winnings carry on.
        if (!free) {
            freeSpins.wager = lineBet;
            freeSpins.totalWinnings = 0;
        }
        freeSpins.spins += awarded;
    }
    // Both counters go up before the action is written, so it carries the numbers of the spin just
    // played.
    ++game->revision;
    ++game->spinNumber;
    addAction(*game, object({{"type", "SpinAction"},
                             {"timestamp", Value(nowMs)},
                             {"revision", game->revision},
                             {"round", game->spinNumber},
                             {"playerId", player.userId},
                             {"seatNumber", 0},
                             {"lineBet", lineBet},
                             {"linesPlayed", static_cast<int>(lines.size())},
                             {"wins", Value(wins)},
                             {"endingChips", player.chips}}));

    Value spin = object({{"_type", std::string(RECORD_PREFIX) + "SlotsBetResponse"},
                         {"specId", machine.id},
                         {"gameId", Value(game->id)},
                         {"spinNumber", game->spinNumber},
                         {"date", Value(nowMs)},
                         {"spinType", spinType},
                         {"reelSetName", spinType},
                         {"window", rowsOf(shown)},
                         {"stops", listOf(stops)},
                         {"outcomes", Value(outcomes)},
                         {"payout", payout},
                         {"multiplier", 1},
                         {"wager", lineBet},
                         {"lineBet", lineBet},
                         {"startingChips", startingChips},
                         {"endingChips", player.chips},
                         {"finalChips", player.chips},
                         {"endingXp", player.xp},
                         {"freeSpinsAwarded", awarded},
                         {"freeSpinsRemaining", freeSpins.spins},
                         {"totalFreeSpinWinnings", freeSpins.totalWinnings},
                         {"freeSpinWager", freeSpins.wager}});
    // The seat's chips before this spin's wins: the client books a bonus game's payout once the
    // balance is below these chips plus the spin's and the bonus's pay.
    spin.asObject()->set("seatSummaries",
                         Value(Array::make({object({{"_type", std::string(RECORD_PREFIX) + "SeatSummary"},
                                                    {"seatNumber", 0},
                                                    {"chips", player.chips - payout},
                                                    {"xp", player.xp}})})));
    if (!machine.progressives.empty()) spin.asObject()->set("progressiveState", progressiveState(machine.id, nowMs));
    if (scripted && !scripted->extraInfo.isNullish()) spin.asObject()->set("machineExtraInfo", scripted->extraInfo);
    if (scripted && scripted->nudges.asArray()) spin.asObject()->set("nudgeOutcomes", scripted->nudges);
    // Runs after the balance has changed, so a spin that comes in past the end still counts in the
    // standings. It has to precede gameRecord, which then includes the new state and the actions
    // added here.
    advanceTournament(*game, &player, nowMs);
    Value answer = object({{"status", "OK"}, {"spin", spin}, {"game", gameRecord(*game, player, nowMs)}});

    std::string note = "spun";
    if (!requestId.empty()) {
        // The complete answer is kept for a repeat of the request. Refused spins return earlier
        // and are not booked, so their id can be used again.
        bookings.byRequest[requestId] = answer;
        bookings.order.push_back(requestId);
        // The queue holds the ids in booking order and has to stay in step with the map. Once an
        // id has dropped out, a repeat of it is played as a new spin.
        while (bookings.order.size() > MAX_BOOKINGS) {
            bookings.byRequest.erase(bookings.order.front());
            bookings.order.pop_front();
        }
        note = "booked " + requestId;
    }
    return {answer, note, true};
}

SlotGames::Pay SlotGames::pay(const SlotMachine& machine, const std::vector<std::vector<std::string>>& shown,
                              const std::vector<std::vector<int32_t>>& lines, double lineBet) const {
    auto outcomes = Array::make();
    double payout = 0;
    const double totalBet = lineBet * machine.betMultiplier;
    // window makes all rows equally wide, so the first one gives the number of reels.
    const std::size_t reels = shown.empty() ? 0 : shown.front().size();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const auto& line = lines[index];
        std::string target;
        std::vector<std::string> symbols;
        auto positions = Array::make();
        // Follows the line from the leftmost reel until the run breaks. The first symbol that is
        // not wild becomes the target, and wilds join it: WILD, A, A, B counts as three A.
        for (std::size_t reel = 0; reel < line.size(); ++reel) {
            const std::string& symbol = shown[static_cast<std::size_t>(line[reel])][reel];
            // A scatter ends the run even after wilds, since scatters are paid separately by their
            // number in the window.
            if (symbol == SCATTER) break;
            if (symbol != WILD) {
                if (target.empty()) target = symbol;
                else if (symbol != target) break;
            }
            symbols.push_back(symbol);
            positions->push(listOf(std::vector<int32_t>{static_cast<int32_t>(reel), line[reel]}));
        }
        // A run of wilds alone is paid by the table's own entry for WILD. Wilds in front of
        // another symbol are not weighed separately: three wilds and two A count as five A. A
        // scatter on the first reel also leads here, with a count of 0.
        if (target.empty()) target = WILD;
        const auto pays = machine.linePays.find(target);
        if (pays == machine.linePays.end()) continue;
        // The table must have this exact count; a longer run does not fall back to a shorter one's
        // pay.
        const auto pay = pays->second.find(static_cast<int>(symbols.size()));
        if (pay == pays->second.end() || pay->second <= 0) continue;
        // Line pays are counted in line bets: a pay of 20 at a line bet of 100 gives 2,000.
        const double amount = pay->second * lineBet;
        payout += amount;
        Value win = object({{"_type", std::string(RECORD_PREFIX) + "SlotsWin"},
                            {"outcome", "win"},
                            {"payline", listOf(line)},
                            {"index", static_cast<int>(index)},
                            {"symbols", listOf(symbols)},
                            {"payout", amount},
                            {"multiplier", 1},
                            {"win", object({{"payout", amount},
                                            {"align", "left"},
                                            {"symbols", listOf(symbols)},
                                            {"payline", Value(positions)}})}});
        outcomes->push(win);
    }

    std::vector<std::string> scatters;
    auto scatterPositions = Array::make();
    // Scatters count anywhere in the window, whichever lines are played, and several on one reel
    // count separately. The positions are collected reel by reel.
    for (std::size_t reel = 0; reel < reels; ++reel) {
        for (std::size_t row = 0; row < shown.size(); ++row) {
            if (shown[row][reel] != SCATTER) continue;
            scatters.emplace_back(SCATTER);
            scatterPositions->push(listOf(std::vector<int32_t>{static_cast<int32_t>(reel), static_cast<int32_t>(row)}));
        }
    }
    const int scatterCount = static_cast<int>(scatters.size());
    // Pay and free spins are looked up separately by the exact count, so a count may bring one
    // without the other, and a count the table lacks brings nothing.
    const auto scatterPay = machine.scatterPays.find(scatterCount);
    const auto award = machine.freeSpins.find(scatterCount);
    const int awarded = award == machine.freeSpins.end() ? 0 : award->second;
    // Scatter pays are counted in total bets, unlike line pays: a pay of 2 at a line bet of 100
    // and a multiplier of 30 gives 2 x 3,000 = 6,000.
    const double scatterAmount = scatterPay == machine.scatterPays.end() ? 0 : scatterPay->second * totalBet;
    // Free spins alone are enough for an outcome, with a payout of 0; otherwise the client would
    // find no win that explains them.
    if (scatterAmount > 0 || awarded > 0) {
        payout += scatterAmount;
        Value win = object({{"_type", std::string(RECORD_PREFIX) + "SlotsWin"},
                            {"outcome", "scatter"},
                            {"symbols", listOf(scatters)},
                            {"payout", scatterAmount},
                            {"freeSpins", awarded},
                            {"multiplier", 1},
                            {"win", object({{"payout", scatterAmount},
                                            {"align", "any"},
                                            {"symbols", listOf(scatters)},
                                            {"payline", Value(scatterPositions)}})}});
        outcomes->push(win);
    }
    // The number of free spins is returned but not booked here. spin adds it to the player's
    // account, while botSpin uses only the payout and the outcomes.
    return {Value(outcomes), payout, awarded};
}

SlotGames::Answer SlotGames::get(DevPlayer& player, const Params& params, int64_t nowMs) {
    Game* game = gameOf(player, params);
    if (!game) return {failure("Unknown game"), "unknown game"};
    // Polling moves a tournament on too, so a client that only watches still learns of its start
    // and end. It comes before the record is built, so the answer shows them.
    advanceTournament(*game, &player, nowMs);
    return {object({{"status", "OK"}, {"game", gameRecord(*game, player, nowMs)}}), "revision " + std::to_string(game->revision)};
}

SlotGames::Answer SlotGames::keepAlive(DevPlayer& player, const Params& params) {
    // Only checks that the game exists; neither the revision nor a tournament moves.
    if (!gameOf(player, params)) return {failure("Unknown game"), "unknown game"};
    return {object({{"status", "OK"}}), ""};
}

SlotGames::Answer SlotGames::leave(DevPlayer& player, const Params& params) {
    // An unknown game is no error: the chips are answered either way, so leaving twice works.
    // Erasing drops the game's actions, bots, script and tournament, while free spins and bookings
    // are stored elsewhere and stay.
    if (Game* game = gameOf(player, params)) games_[player.userId].erase(game->specId);
    auto currencies = Object::make();
    currencies->set("CHIPS", Value(player.chips));
    return {object({{"status", "OK"}, {"currencies", Value(currencies)}}), ""};
}

Value SlotGames::progressiveState(int32_t specId, int64_t nowMs, const std::string& userId) {
    // at throws for an id that was not loaded, so the id has to be checked beforehand, as
    // progressives does.
    const SlotMachine& machine = machines_.at(specId);
    auto& tiers = tiers_[specId];
    // The subscript above has just made an empty list on first use, so the sizes differ and the
    // tiers are set up. Afterwards they match and the running cycles are kept.
    if (tiers.size() != machine.progressives.size()) {
        // First tiers begin PROGRESSIVE_LEAD_MS in the past, so they are already under way when
        // first seen. The maximum and the reset both fall one full cycle after that start.
        const int64_t start = nowMs - PROGRESSIVE_LEAD_MS;
        tiers.assign(machine.progressives.size(), Tier{start, start + PROGRESSIVE_CYCLE_MS, start + PROGRESSIVE_CYCLE_MS});
    }
    // The cycle times are shared by all players; only the amount won is looked up per user. A user
    // without marks gets 0 for each tier.
    const auto player = wonTiers_.find(userId);
    auto list = Array::make();
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const Tier& tier = tiers[i];
        double won = 0;
        if (player != wonTiers_.end()) {
            const auto mark = player->second.find({specId, static_cast<int32_t>(i)});
            if (mark != player->second.end()) won = mark->second;
        }
        list->push(object({{"won", won}, {"start", Value(tier.start)}, {"max", Value(tier.max)}, {"reset", Value(tier.reset)}}));
    }
    return object({{"_type", std::string(RECORD_PREFIX) + "ProgressiveState"}, {"tiers", Value(list)}});
}

SlotGames::Answer SlotGames::progressives(const std::string& userId, const Params& params, int64_t nowMs) {
    const auto specId = number(params, "specId");
    // Without a specId the answer covers each machine that has jackpots, and a resetTier in the
    // same request is not looked at.
    if (!specId) {
        auto states = Object::make();
        for (const auto& [id, machine] : machines_) {
            if (!machine.progressives.empty()) states->set(std::to_string(id), progressiveState(id, nowMs, userId));
        }
        return {object({{"status", "OK"}, {"states", Value(states)}}), ""};
    }
    const auto id = static_cast<int32_t>(*specId);
    const auto machine = machines_.find(id);
    if (machine == machines_.end() || machine->second.progressives.empty()) {
        return {failure("No progressive jackpots at this machine"), "no progressives"};
    }
    // Called for its side effect, with the result dropped: it creates the tiers on first use.
    // Without it the size below would be 0 and a first reset would be ignored.
    progressiveState(id, nowMs);
    const auto tier = number(params, "resetTier");
    std::string note;
    // The range is tested on the double, before the cast, so a huge number cannot overflow the
    // index. A tier out of range is skipped, and the state is still answered.
    if (tier && *tier >= 0 && *tier < static_cast<double>(tiers_[id].size())) {
        // The new cycle starts now, without the lead the first tiers get.
        tiers_[id][static_cast<std::size_t>(*tier)] = Tier{nowMs, nowMs + PROGRESSIVE_CYCLE_MS, nowMs + PROGRESSIVE_CYCLE_MS};
        // A reset tier starts its next cycle unwon.
        if (auto player = wonTiers_.find(userId); player != wonTiers_.end())
            player->second.erase({id, static_cast<int32_t>(*tier)});
        note = "resetTier " + std::to_string(static_cast<int>(*tier));
    }
    return {object({{"status", "OK"}, {"specId", id}, {"state", progressiveState(id, nowMs, userId)}}), note};
}

SlotGames::Answer SlotGames::markProgressiveWon(const std::string& userId, const Params& params) {
    const auto specId = number(params, "specId");
    const auto tier = number(params, "tier");
    const auto amount = number(params, "amount");
    if (userId.empty() || !specId || !tier || !amount) return {failure("userId, specId, tier and amount are needed"), "bad"};
    const auto machine = machines_.find(static_cast<int32_t>(*specId));
    // Checked against the spec's list, because tiers_ stays empty for a machine until its state is
    // first asked for.
    if (machine == machines_.end() || *tier < 0 || *tier >= static_cast<double>(machine->second.progressives.size()))
        return {failure("No such progressive tier"), "no such tier"};
    // A second mark for the same user, machine and tier replaces the amount. progressiveState
    // reports it as "won" until that user resets the tier.
    wonTiers_[userId][{static_cast<int32_t>(*specId), static_cast<int32_t>(*tier)}] = *amount;
    return {object({{"status", "OK"}}), "won"};
}

// ---- test controls ----------------------------------------------------------------------

SlotGames::Game* SlotGames::gameAt(const std::string& userId, const Params& params) {
    const auto specId = number(params, "specId");
    // Looked up with find, so a control never creates a game; the player has to sit down first.
    const auto games = games_.find(userId);
    if (!specId || games == games_.end()) return nullptr;
    const auto game = games->second.find(static_cast<int32_t>(*specId));
    return game == games->second.end() ? nullptr : &game->second;
}

SlotGames::Bot* SlotGames::botOf(Game& game, const Params& params) {
    const auto named = params.find("bot");
    // The same default name as in botSit, so a test with a single bot can leave the name out
    // throughout.
    const std::string id = named == params.end() ? "bot-1" : named->second;
    for (Bot& bot : game.bots) {
        // The pointer leads into the game's vector of bots and must not be used after one is added
        // or removed.
        if (bot.id == id) return &bot;
    }
    return nullptr;
}

SlotGames::Answer SlotGames::botSit(const std::string& userId, const Params& params, int64_t nowMs) {
    Game* game = gameAt(userId, params);
    if (!game) return {failure("The player sits at no such game"), "no game"};
    const auto named = params.find("bot");
    // Seat 1 is the starting value, and the loop below raises it past the highest seat taken: with
    // bots in seats 1 and 3 the new one gets 4, and the gap stays.
    Bot bot{named == params.end() ? "bot-1" : named->second, 1, number(params, "chips").value_or(10'000)};
    // Names have to be unique within a game: botOf returns the first match, and gameRecord uses
    // the name as the key among the players.
    if (botOf(*game, params)) return {failure("The bot sits here already"), "seated"};
    // Seat 0 is the player's; the bot takes the lowest seat after the others'.
    for (const Bot& other : game->bots) bot.seat = std::max(bot.seat, other.seat + 1);
    game->bots.push_back(bot);
    Value action = nextAction(*game, "SlotsSitAction", nowMs);
    action.asObject()->set("seatNumber", bot.seat);
    action.asObject()->set("player", object({{"_type", std::string(RECORD_PREFIX) + "SlotMachinePlayer"},
                                             {"userId", bot.id},
                                             {"playerId", bot.id},
                                             {"seatNumber", bot.seat},
                                             {"chips", bot.chips}}));
    addAction(*game, action);
    return {object({{"status", "OK"}, {"revision", game->revision}, {"seatNumber", bot.seat}}), bot.id + " sat"};
}

SlotGames::Answer SlotGames::botSpin(const std::string& userId, const Params& params, int64_t nowMs) {
    Game* game = gameAt(userId, params);
    if (!game) return {failure("The player sits at no such game"), "no game"};
    Bot* bot = botOf(*game, params);
    if (!bot) return {failure("No such bot at the game"), "no bot"};
    const SlotMachine& machine = machines_.at(game->specId);
    const double lineBet = number(params, "lineBet").value_or(defaultLineBet_);
    const auto forced = params.find("stops");
    // Stops given in the request take precedence over those forced for the machine; without them
    // drawStops applies the forced ones to the bot too.
    const std::vector<int32_t> stops = forced == params.end()
                                           ? drawStops(machine, BET)
                                           : stopsOf(forced->second, static_cast<std::size_t>(machine.reelCount()));
    // A bot spins on the paid-spin strips and plays all paylines, through the same pay calculation
    // as the player.
    const Pay paid = pay(machine, window(machine.stripsFor(BET), stops, machine.windowHeight), machine.paylines, lineBet);
    // There is no balance test as in spin, so a bot's chips can go below 0 and the bot goes on
    // playing.
    bot->chips = bot->chips - lineBet * machine.betMultiplier + paid.payout;
    // Has to come before nextAction, which copies the spin number into the action as its round.
    ++game->spinNumber;
    Value action = nextAction(*game, "SpinAction", nowMs);
    const auto fields = action.asObject();
    fields->set("playerId", Value(bot->id));
    fields->set("seatNumber", bot->seat);
    fields->set("lineBet", lineBet);
    fields->set("linesPlayed", static_cast<int>(machine.paylines.size()));
    fields->set("wins", paid.outcomes);
    fields->set("endingChips", bot->chips);
    addAction(*game, action);
    // The first symbol of the best-paying win (the earlier of equals), for a test to compare.
    std::string symbol;
    double best = 0;
    // pay returns an array even when nothing is won, so it can be walked without a test.
    for (const Value& win : paid.outcomes.asArray()->dense) {
        const double amount = win["payout"].asNumber().value_or(0);
        const auto symbols = win["symbols"].asArray();
        if (amount > best) {
            best = amount;
            // This is the symbol as shown, so a win that begins with a wild reports the wild, not
            // the symbol it stood in for. An outcome that pays 0, such as free spins alone, leaves
            // the text empty.
            if (symbols && !symbols->dense.empty()) symbol = std::string(symbols->dense[0].asString().value_or(""));
        }
    }
    return {object({{"status", "OK"},
                    {"revision", game->revision},
                    {"payout", paid.payout},
                    {"symbol", symbol},
                    {"endingChips", bot->chips}}),
            bot->id + " spun"};
}

SlotGames::Answer SlotGames::botLeave(const std::string& userId, const Params& params, int64_t nowMs) {
    Game* game = gameAt(userId, params);
    if (!game) return {failure("The player sits at no such game"), "no game"};
    Bot* bot = botOf(*game, params);
    if (!bot) return {failure("No such bot at the game"), "no bot"};
    Value action = nextAction(*game, "SlotsLeaveAction", nowMs);
    action.asObject()->set("playerId", Value(bot->id));
    action.asObject()->set("seatNumber", bot->seat);
    // Copied, because after the erase `bot` points at the next bot or past the end. The action
    // above has taken its id and seat by then for the same reason.
    const std::string id = bot->id;
    // The distance from the start of the vector turns the pointer into the index that erase needs.
    game->bots.erase(game->bots.begin() + (bot - game->bots.data()));
    addAction(*game, action);
    return {object({{"status", "OK"}, {"revision", game->revision}}), id + " left"};
}

SlotGames::Answer SlotGames::standUp(const std::string& userId, const Params& params, int64_t nowMs) {
    Game* game = gameAt(userId, params);
    if (!game) return {failure("The player sits at no such game"), "no game"};
    // Only the action is added. Unlike leave, this keeps the game in games_, so the player's later
    // requests still find it.
    Value action = nextAction(*game, "SlotsLeaveAction", nowMs);
    action.asObject()->set("playerId", Value(userId));
    action.asObject()->set("seatNumber", 0);
    addAction(*game, action);
    return {object({{"status", "OK"}, {"revision", game->revision}}), userId + " stood up"};
}

SlotGames::Answer SlotGames::tournament(const std::string& userId, const Params& params, int64_t nowMs) {
    Game* game = gameAt(userId, params);
    if (!game) return {failure("The player sits at no such game"), "no game"};
    // For a tournament that has not ended, endsInMs moves only the end time; the revision stays
    // and no action is added. The end itself takes effect at the next call that advances the
    // tournament.
    if (game->tournament && !game->tournament->ended && params.count("endsInMs")) {
        game->tournament->endMs = nowMs + static_cast<int64_t>(number(params, "endsInMs").value_or(0));
        return {object({{"status", "OK"}, {"tournamentEnd", Value(static_cast<double>(game->tournament->endMs))}}),
                "tournament ends"};
    }
    if (game->tournament && !game->tournament->ended) return {failure("A tournament runs here already"), "running"};
    Tournament t;
    t.startingChips = static_cast<uint32_t>(std::max(0.0, number(params, "startingChips").value_or(5'000)));
    // The start counts from now, but the end counts from the start: by default it starts after one
    // minute and ends five minutes later, six minutes from now.
    t.startMs = nowMs + static_cast<int64_t>(number(params, "startsInMs").value_or(60'000));
    t.endMs = t.startMs + static_cast<int64_t>(number(params, "lastsMs").value_or(300'000));
    // Replaces an ended tournament, if there is one. The new one is not marked as started, so
    // advanceTournament adds the "started" action when its time comes.
    game->tournament = t;
    Value action = nextAction(*game, "SlotsTournamentSoonAction", nowMs);
    action.asObject()->set("startingChips", Value(static_cast<double>(t.startingChips)));
    // The deadline sent to the client is the start of the tournament, not its end.
    action.asObject()->set("deadline", Value(static_cast<double>(t.startMs)));
    addAction(*game, action);
    return {object({{"status", "OK"}, {"revision", game->revision}}), "tournament soon"};
}

SlotGames::Answer SlotGames::script(const std::string& userId, const Params& params) {
    Game* game = gameAt(userId, params);
    if (!game) return {failure("The player sits at no such game"), "no game"};
    if (param(params, "clear") == "true") {
        game->scripted.clear();
        return {object({{"status", "OK"}, {"queued", 0}}), "script cleared"};
    }
    if (game->scripted.size() >= MAX_SCRIPTED) return {failure("Too many scripted spins"), "script full"};
    // Filled here and queued only after the last check, so a refused request leaves the queue as
    // it was.
    ScriptedSpin script;
    const SlotMachine& machine = machines_.at(game->specId);
    // The field's presence decides, not its text: an empty "stops" sets each reel to 0, while a
    // missing one leaves the stops to the draw.
    if (params.count("stops")) script.stops = stopsOf(param(params, "stops"), static_cast<std::size_t>(machine.reelCount()));
    if (params.count("outcomes")) {
        script.outcomes = recordsOf(param(params, "outcomes"), "SlotsWin");
        if (!script.outcomes) return {failure("The outcomes are no list of records"), "bad outcomes"};
        // Done when the script is queued, so the payout is already in the outcomes by the time a
        // spin adds them up.
        fillPickBonuses(*script.outcomes, machine.pickBonus);
    }
    if (params.count("nudges")) {
        auto steps = recordsOf(param(params, "nudges"), "NudgeOutcome");
        if (!steps) return {failure("The nudges are no list of records"), "bad nudges"};
        for (const Value& step : steps->asArray()->dense) {
            if (const auto outcomes = step["outcomes"].asArray()) {
                // The outcomes within a step are typed as well, since recordsOf reaches only the
                // outer records. The result is not used, so an entry that is no object stays as it
                // is.
                for (const Value& outcome : outcomes->dense) typed(outcome, "SlotsWin");
            }
        }
        script.nudges = std::move(*steps);
    }
    if (params.count("extraInfo")) {
        json::ParseResult parsed = json::parse(param(params, "extraInfo"));
        const auto fields = parsed.ok() ? parsed.value.asObject() : nullptr;
        // Extra info has no default type, so it must name one itself; typed then only puts the
        // package in front of a short name. The type is tested first, so the empty default is not
        // used.
        if (!fields || fields->get("_type").isNullish() || !typed(parsed.value, "")) {
            return {failure("The extra info is no typed record"), "bad extra info"};
        }
        script.extraInfo = std::move(parsed.value);
    }
    game->scripted.push_back(std::move(script));
    const auto queued = static_cast<int>(game->scripted.size());
    return {object({{"status", "OK"}, {"queued", queued}}), "scripted " + std::to_string(queued)};
}

void SlotGames::advanceTournament(Game& game, const DevPlayer* player, int64_t nowMs) {
    if (!game.tournament) return;
    Tournament& t = *game.tournament;
    // Start and end are separate steps, and one call can take both: when the first request arrives
    // after the end time, the "started" action is added first and the "ended" one follows with the
    // next revision.
    if (!t.started && nowMs >= t.startMs) {
        t.started = true;
        Value action = nextAction(game, "SlotsTournamentStartedAction", nowMs);
        action.asObject()->set("startingChips", Value(static_cast<double>(t.startingChips)));
        action.asObject()->set("tournamentEndTime", Value(static_cast<double>(t.endMs)));
        addAction(game, action);
    }
    if (t.started && !t.ended && nowMs >= t.endMs) {
        // The flag makes the ranking and the reward happen once, however many requests come in
        // after the end.
        t.ended = true;
        // Everyone at the game, the most chips first.
        std::vector<std::pair<std::string, double>> standings;
        // The player goes in first. The stable sort keeps equal balances in this order, so the
        // player wins a tie with a bot, and a bot seated earlier wins one with a later bot.
        if (player) standings.emplace_back(player->userId, player->chips);
        for (const Bot& bot : game.bots) standings.emplace_back(bot.id, bot.chips);
        std::stable_sort(standings.begin(), standings.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        auto results = Array::make();
        for (std::size_t i = 0; i < standings.size(); ++i) {
            results->push(object({{"_type", std::string(RECORD_PREFIX) + "TournamentResult"},
                                  {"userId", Value(standings[i].first)},
                                  {"place", static_cast<int>(i + 1)},
                                  {"balance", standings[i].second}}));
        }
        // A single action carries the whole table of results, so the client gets the final places
        // together with the end.
        Value action = nextAction(game, "SlotsTournamentEndedAction", nowMs);
        action.asObject()->set("results", Value(results));
        addAction(game, action);
        if (player) {
            // The sort may have moved the player, so the entry is searched by id. It was added
            // above and is therefore found; the index 0 gives place 1.
            const auto mine = std::find_if(standings.begin(), standings.end(),
                                           [&](const auto& s) { return s.first == player->userId; });
            const auto place = static_cast<int32_t>(mine - standings.begin()) + 1;
            // Each place gets an entry, but only the first one carries chips. The balance is not
            // changed here: the entry waits until takeTournamentRewards collects it.
            tournamentRewards_[player->userId].push_back(
                {game.id, game.specId, place, place == 1 ? TOURNAMENT_FIRST_PRIZE : 0});
        }
    }
}

Value SlotGames::tournamentSummary(int64_t gameId, int32_t specId, const Tournament* tournament, Ref<Array> players,
                                   int32_t humans) const {
    auto summary = object({{"gameId", Value(static_cast<double>(gameId))},
                           {"gameSpecId", specId},
                           {"humanPlayerCount", humans},
                           {"open", true},
                           {"active", tournament != nullptr},
                           {"players", Value(players)}});
    // A tournament that is announced but not started is already active in the summary, yet its
    // times are left out until it begins.
    if (tournament && tournament->started) {
        summary.asObject()->set("tournamentStart", Value(static_cast<double>(tournament->startMs)));
        summary.asObject()->set("tournamentEnd", Value(static_cast<double>(tournament->endMs)));
    }
    return summary;
}

Value SlotGames::tournamentGames(const DevPlayer& player, bool current, int64_t nowMs) {
    // Advanced first, so a tournament whose time has run out is marked as ended before the list is
    // made and is not shown as running.
    advanceTournaments(player, nowMs);
    auto games = Array::make();
    const auto mine = games_.find(player.userId);
    for (const auto& [specId, machine] : machines_) {
        if (!machine.tournament) continue;
        const Game* game = nullptr;
        if (mine != games_.end()) {
            const auto at = mine->second.find(specId);
            // An ended tournament counts as none, and the machine is then treated like one the
            // player has not joined.
            if (at != mine->second.end() && at->second.tournament && !at->second.tournament->ended) game = &at->second;
        }
        auto players = Array::make();
        if (game) {
            // Ranked in the same way as at the end of a tournament, so the places shown are those
            // the player would get if it ended now.
            std::vector<std::pair<std::string, double>> standings{{player.userId, player.chips}};
            for (const Bot& bot : game->bots) standings.emplace_back(bot.id, bot.chips);
            std::stable_sort(standings.begin(), standings.end(),
                             [](const auto& a, const auto& b) { return a.second > b.second; });
            for (std::size_t i = 0; i < standings.size(); ++i) {
                players->push(object({{"playerId", Value(standings[i].first)},
                                      {"place", static_cast<int>(i + 1)},
                                      {"payout", i == 0 ? TOURNAMENT_FIRST_PRIZE : 0.0}}));
            }
            games->push(tournamentSummary(game->id, specId, &*game->tournament, players, 1));
        } else if (!current) {
            // A machine without a running tournament of the player gets two made-up entrants with
            // the ids 901 and 902. With `current` set, such machines are left out of the list.
            for (int i = 1; i <= 2; ++i) {
                players->push(object({{"playerId", Value(std::to_string(900 + i))},
                                      {"firstName", Value("Demo " + std::to_string(i))},
                                      {"place", i},
                                      {"payout", 0.0}}));
            }
            // The made-up game id is derived from the spec id, so it differs from machine to
            // machine: spec 12 gives 90012. The null tournament makes the summary inactive and
            // without times.
            games->push(tournamentSummary(90000 + specId, specId, nullptr, players, 2));
        }
    }
    return object({{"status", "OK"}, {"games", Value(games)}});
}

void SlotGames::advanceTournaments(const DevPlayer& player, int64_t nowMs) {
    const auto mine = games_.find(player.userId);
    if (mine == games_.end()) return;
    // A game without a tournament returns at once. The calls change the games themselves but
    // neither add nor remove one, so the map can be walked meanwhile.
    for (auto& [specId, game] : mine->second) advanceTournament(game, &player, nowMs);
}

}  // namespace lumi::devserver
