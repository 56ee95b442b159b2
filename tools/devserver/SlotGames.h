#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/value/Value.h"
#include "tools/devserver/PlayerStore.h"

namespace lumi::devserver {

// One demo slot machine as the local server plays it: read from the machine's spec in the
// static data ("Data/SlotMachineSpec*.json": reels, window height, paylines, bet multiplier,
// progressive tiers) and from the server's own pay table ("Slots.json").
struct SlotMachine {
    int32_t id = 0;
    double betMultiplier = 1;
    // The multiple of the total bet that makes a big win; 0: unset.
    double bigWinThreshold = 0;
    int32_t windowHeight = 3;
    bool tournament = false;
    double tournamentStartingCredits = 5'000;
    double tournamentDurationMs = 300'000;
    std::vector<std::vector<int32_t>> paylines;
    // The strips by spin type ("BET", "FREE").
    std::map<std::string, std::vector<std::vector<std::string>>> strips;
    // Per progressive tier, its seed and maximum.
    std::vector<std::pair<double, double>> progressives;
    // Symbol -> run length -> pay in line bets; a run of fewer symbols than any entry pays nothing.
    std::map<std::string, std::map<int, double>> linePays;
    // Scatter count -> pay in total bets, and -> free spins awarded.
    std::map<int, double> scatterPays;
    std::map<int, int> freeSpins;
    // The pick bonus game a scripted bonus outcome of this machine plays when it names only
    // its game: a pick outcome as JSON text, empty for none.
    std::string pickBonus;

    int32_t reelCount() const;
    const std::vector<std::vector<std::string>>& stripsFor(const std::string& spinType) const;
};

// The slot games of the local server: one game per player and machine, paid and free spins
// drawn on the machines' strips and paid by the pay table, the player's free spins per
// machine, the bookings of spins by request id and the progressive jackpots' cycles. Not
// locked: the server holds its lock around every call.
class SlotGames {
public:
    using Params = std::map<std::string, std::string>;

    static constexpr const char* WILD = "Wild";
    static constexpr const char* SCATTER = "Scatter";
    static constexpr const char* BET = "BET";
    static constexpr const char* FREE = "FREE";
    // A progressive cycle starts 10 minutes before it is first asked for and lasts an hour.
    static constexpr int64_t PROGRESSIVE_LEAD_MS = 10 * 60'000;
    static constexpr int64_t PROGRESSIVE_CYCLE_MS = 60 * 60'000;
    // Bookings kept per player; older ones are forgotten.
    static constexpr std::size_t MAX_BOOKINGS = 256;
    // Game actions kept per game record.
    static constexpr std::size_t MAX_ACTIONS = 8;

    // What a request gets: the answer, a note for its log line, and whether the player changed.
    struct Answer {
        Value value;
        std::string note;
        bool playerChanged = false;
    };

    // Reads the machines and the pay table; an error text for a file that cannot be read.
    std::optional<std::string> load(const std::filesystem::path& contentDir);
    const std::map<int32_t, SlotMachine>& machines() const { return machines_; }
    void seed(uint64_t seed) { random_.seed(seed); }
    // Every later spin and sit of the machine shows these stops; empty: drawn again.
    void forceStops(int32_t specId, std::vector<int32_t> stops);
    std::size_t bookingCount() const;
    // The answer booked for the player under that request id; none when there is none.
    const Value* booking(const std::string& userId, const std::string& requestId) const;

    Answer sit(DevPlayer& player, const Params& params, int64_t nowMs);
    Answer spin(DevPlayer& player, const Params& params, int64_t nowMs);
    Answer get(DevPlayer& player, const Params& params, int64_t nowMs);
    Answer keepAlive(DevPlayer& player, const Params& params);
    Answer leave(DevPlayer& player, const Params& params);
    // The player's view of the machines' tiers: a tier marked won for that player carries the
    // amount until a request resets that tier.
    Answer progressives(const std::string& userId, const Params& params, int64_t nowMs);
    // Test control: marks tier `tier` of machine `specId` won by the player with `amount`.
    Answer markProgressiveWon(const std::string& userId, const Params& params);

    // What a spin of the machine showing that window pays on those lines: its winning outcomes
    // (line wins in line order, then the scatter win), their sum and the free spins awarded.
    struct Pay {
        Value outcomes;
        double payout = 0;
        int awarded = 0;
    };
    Pay pay(const SlotMachine& machine, const std::vector<std::vector<std::string>>& shown,
            const std::vector<std::vector<int32_t>>& lines, double lineBet) const;

    // --- test controls, which the server takes from its loopback address only -------------
    // Each adds game actions to the player's game of the machine "specId", with the game's
    // next revision and the server's time.
    // A demo bot ("bot", default "bot-1") takes the next free seat with "chips" (default 10000).
    Answer botSit(const std::string& userId, const Params& params, int64_t nowMs);
    // The bot spins once on every payline at "lineBet" (default the default line bet), drawn
    // on the demo strips (or at "stops") and paid by the pay table.
    Answer botSpin(const std::string& userId, const Params& params, int64_t nowMs);
    Answer botLeave(const std::string& userId, const Params& params, int64_t nowMs);
    // The server stands the player up from the game.
    Answer standUp(const std::string& userId, const Params& params, int64_t nowMs);
    // A tournament at the game on the server's clock: at once the "soon" action with
    // "startingChips" and a deadline "startsInMs" ahead; the "started" action, with its end
    // "lastsMs" after the deadline, once the clock has passed the deadline; the "ended" action,
    // with everyone at the game ranked by chips, once it has passed the end. The later two
    // are added when the game is next asked for. With "endsInMs" at a running tournament, it
    // ends that long after now instead.
    Answer tournament(const std::string& userId, const Params& params, int64_t nowMs);
    // Queues a scripted answer for the player's next spin (paid or free) at the game: "stops"
    // (comma-separated; none: drawn, or forced), "outcomes" (a JSON list of outcome records;
    // none: paid by the pay table on the window), "extraInfo" (a JSON record: the answer's
    // machine extra info), "nudges" (a JSON list of nudge steps, each with "nudges" and
    // "outcomes"). Records without a "_type" are wins and nudge steps; a short type name gets
    // the records' package. The spin is booked and paid as any other: the balance moves by the
    // wager and the scripted outcomes' pay, and their free spins are awarded. "clear" = "true"
    // drops the player's queue at the game instead.
    Answer script(const std::string& userId, const Params& params);
    // Scripted answers kept per game.
    static constexpr std::size_t MAX_SCRIPTED = 32;

    // --- slot tournaments -----------------------------------------------------------------
    // Sits the player at the tournament machine "specId". A new game's tournament starts at
    // once with the spec's "tournamentStartingCredits" (5000 without) and lasts the spec's
    // "tournamentDuration" seconds (300 without); the game record then tells its state
    // ("WAIT_TOURNAMENT_START", "TOURNAMENT_IN_PROGRESS", "TOURNAMENT_ENDED") and its end.
    Answer sitAtTournament(DevPlayer& player, const Params& params, int64_t nowMs);
    // A player's result of an ended tournament, waiting for the player's inbox.
    struct TournamentReward {
        int64_t gameId = 0;
        int32_t specId = 0;
        int32_t place = 0;
        double chips = 0;
    };
    // The results that ended since the last call, each once.
    std::vector<TournamentReward> takeTournamentRewards(const std::string& userId);
    // The tournament listings as game summaries: with `current`, the player's tournament games
    // that have not ended; else one open game per tournament machine, the player's own where
    // the player sits, else a demo game with two demo players that has not started.
    Value tournamentGames(const DevPlayer& player, bool current, int64_t nowMs);
    // Moves every tournament of the player's games on to the server's clock, so that an ended
    // one leaves its result for takeTournamentRewards.
    void advanceTournaments(const DevPlayer& player, int64_t nowMs);
    // The prize of first place; the others get nothing but their result.
    static constexpr double TOURNAMENT_FIRST_PRIZE = 25'000;

    // window[row][reel]: the symbol of reel `reel` at (stops[reel] + row) mod its length.
    static std::vector<std::vector<std::string>> window(const std::vector<std::vector<std::string>>& strips,
                                                        const std::vector<int32_t>& stops, int32_t rows);

private:
    struct Bot {
        std::string id;
        int32_t seat = 0;
        double chips = 0;
    };
    struct Tournament {
        uint32_t startingChips = 0;
        int64_t startMs = 0;
        int64_t endMs = 0;
        bool started = false;
        bool ended = false;
    };
    struct ScriptedSpin {
        std::optional<std::vector<int32_t>> stops;
        std::optional<Value> outcomes;
        Value extraInfo;
        Value nudges;
    };
    struct Game {
        int64_t id = 0;
        int32_t specId = 0;
        int32_t revision = 1;
        int32_t spinNumber = 0;
        std::deque<Value> actions;
        std::vector<Bot> bots;
        std::optional<Tournament> tournament;
        std::deque<ScriptedSpin> scripted;
    };
    // The player's game of the params' "specId"; none when the player sits at none there.
    Game* gameAt(const std::string& userId, const Params& params);
    Bot* botOf(Game& game, const Params& params);
    // Adds the tournament's actions whose moment the server's clock has passed.
    void advanceTournament(Game& game, const DevPlayer* player, int64_t nowMs);
    struct FreeSpinState {
        int32_t spins = 0;
        double wager = 0;
        double totalWinnings = 0;
    };
    struct Tier {
        int64_t start = 0;
        int64_t max = 0;
        int64_t reset = 0;
    };
    struct Bookings {
        std::map<std::string, Value> byRequest;
        std::deque<std::string> order;
    };

    std::vector<int32_t> drawStops(const SlotMachine& machine, const std::string& spinType);
    Game* gameOf(const DevPlayer& player, const Params& params);
    Value playerEntry(const DevPlayer& player, bool withSlotsState) const;
    Value gameRecord(const Game& game, const DevPlayer& player, int64_t nowMs) const;
    Value tournamentSummary(int64_t gameId, int32_t specId, const Tournament* tournament, Ref<Array> players,
                            int32_t humans) const;
    void addAction(Game& game, Value action);
    // The next revision's action of that type at the server's time; its fields follow.
    Value nextAction(Game& game, const char* type, int64_t nowMs);
    Value progressiveState(int32_t specId, int64_t nowMs, const std::string& userId = {});
    Value bankOf(const DevPlayer& player) const;
    // The sit's answer at the game, a new one seated first.
    Answer seat(Game& game, const SlotMachine& machine, DevPlayer& player, int64_t nowMs);

    std::map<int32_t, SlotMachine> machines_;
    std::vector<double> validLineBets_;
    double defaultLineBet_ = 1;
    double maxChipBank_ = 0;
    std::map<std::string, std::map<int32_t, Game>> games_;  // user id -> spec id -> game
    std::map<std::string, std::map<int32_t, FreeSpinState>> freeSpins_;
    std::map<std::string, Bookings> bookings_;
    std::map<int32_t, std::vector<Tier>> tiers_;
    std::map<std::string, std::map<std::pair<int32_t, int32_t>, double>> wonTiers_;  // user id -> (spec, tier)
    std::map<int32_t, std::vector<int32_t>> forcedStops_;
    std::map<std::string, std::vector<TournamentReward>> tournamentRewards_;
    std::mt19937_64 random_{std::random_device{}()};
    int64_t nextGameId_ = 5001;
};

}  // namespace lumi::devserver
