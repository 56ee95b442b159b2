/*
 * Drives SlotGames directly, without HTTP, against small machine specs and a pay table written to
 * a temporary folder. A typical test sits a player down, keeps the game id from the answer, fixes
 * the outcome with forced stops or a script, spins, and compares the answer with the player's
 * chips. The time is an argument of the calls that need it, so deadlines are tested by passing a
 * later instant instead of waiting. Expected payouts are worked out by hand from the fixture's
 * strips and pay table, so changing either changes the numbers in many tests.
 */
#include "tools/devserver/SlotGames.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "support/TempFolder.h"

using namespace lumi;
using namespace lumi::devserver;

namespace {

constexpr int64_t NOW = 1'700'000'000'000;

// A machine small enough to read its windows by eye: 3 reels of 4, 3 rows, 3 straight lines,
// bet multiplier 3, and its pay table.
//   reel 0: Seven Wild Bar Scatter      reel 1: Seven Seven Bar Cherry      reel 2: Wild Bar Scatter Cherry
class SlotGamesTest : public ::testing::Test {
protected:
    // Files have to be on disk before load reads them. A load problem is thrown, so a broken
    // fixture fails the test at once instead of showing up as odd spin results.
    SlotGamesTest() {
        std::filesystem::create_directories(folder / "Data");
        write("Data/SlotMachineSpec7.json", R"({"_type": "x.SlotMachineSpec", "id": 7, "windowHeight": 3, "betMultiplier": 3,
            "reels": {"_type": "x.DesignedReelSet", "reelSymbolNames": [
                ["Seven", "Wild", "Bar", "Scatter"], ["Seven", "Seven", "Bar", "Cherry"], ["Wild", "Bar", "Scatter", "Cherry"]]},
            "paylines": [[0, 0, 0], [1, 1, 1], [2, 2, 2]],
            "hasProgressives": true, "progressives": [{"seed": 1000, "max": 2000}, {"seed": 10, "max": 20}]})");
        // The counterpart to machine 7: one generated reel instead of designed strips, no
        // progressives, and no entry in the pay table below. Tests use it where a machine has to
        // lack something.
        write("Data/SlotMachineSpec8.json", R"({"_type": "x.SlotMachineSpec", "id": 8, "windowHeight": 1,
            "reels": {"_type": "x.GeneratedReelSet", "reelSymbols": {"A": [3], "B": [1]}}, "paylines": [[0]]})");
        // Line pays are multiples of the line bet and scatter pays are multiples of the total bet.
        // The inner keys are symbol counts: three Sevens pay 50 line bets, two Scatters pay 3
        // total bets and give 4 free spins. Two Sevens have no entry and so pay nothing.
        write("Slots.json", R"({"validLineBets": [1, 2], "defaultLineBet": 2, "maxChipBank": 500,
            "machines": {"7": {"lines": {"Seven": {"3": 50}, "Bar": {"2": 2, "3": 20}, "Wild": {"3": 100}},
                               "scatter": {"2": 3}, "freeSpins": {"2": 4}}}})");
        if (auto problem = games.load(folder.path())) throw std::runtime_error(*problem);
        player.userId = "1001";
        player.chips = 1000;
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be loaded straight after.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    SlotGames::Answer sit() { return games.sit(player, {{"specId", "7"}}, NOW); }
    // Needs gameId to be set from a sit first. The wager is the bet per line, and the charge is
    // the wager times the machine's bet multiplier: the default 2 costs 2 x 3 = 6 chips, and the
    // charge does not depend on how many lines are passed.
    SlotGames::Answer spin(const std::string& requestId, const std::string& lines = "[[0,0,0],[1,1,1],[2,2,2]]",
                           const std::string& wager = "2") {
        return games.spin(player, {{"bankId", gameId}, {"gameId", gameId}, {"wager", wager}, {"lines", lines},
                                   {"requestId", requestId}},
                          NOW);
    }
    // Falls back to an empty string when the field is missing or no string, so a malformed answer
    // fails the comparison rather than dereferencing an empty optional.
    static std::string status(const SlotGames::Answer& a) { return std::string(a.value["status"].asString().value_or("")); }
    static std::string message(const SlotGames::Answer& a) { return std::string(a.value["message"].asString().value_or("")); }

    lumi::testing::TempFolder folder;
    SlotGames games;
    DevPlayer player;
    std::string gameId;
};

}  // namespace

TEST(SlotGamesWindowTest, each_row_reads_every_reel_at_its_stop_plus_the_row_wrapped_round_the_strip) {
    const std::vector<std::vector<std::string>> strips{{"A", "B", "C"}, {"D", "E"}};
    // The stop is the top row. Reel 0 stopped at 2 reads C, then wraps to A and B; reel 1 stopped
    // at 1 reads E, D and E again, as its strip is shorter than the window.
    EXPECT_EQ(SlotGames::window(strips, {2, 1}, 3),
              (std::vector<std::vector<std::string>>{{"C", "E"}, {"A", "D"}, {"B", "E"}}));
    // Stops outside the strip wrap both ways: -1 on three symbols is index 2 (C), and 5 on two
    // symbols is index 1 (E).
    EXPECT_EQ(SlotGames::window(strips, {-1, 5}, 1), (std::vector<std::vector<std::string>>{{"C", "E"}}));
}

TEST_F(SlotGamesTest, the_machines_strips_come_from_the_spec_and_a_generated_set_spreads_its_counts) {
    ASSERT_EQ(games.machines().size(), 2u);
    EXPECT_EQ(games.machines().at(7).reelCount(), 3);
    // Machine 7 defines a single reel set, so asking for another spin type falls back to the same
    // strips.
    EXPECT_EQ(games.machines().at(7).stripsFor("FREE"), games.machines().at(7).stripsFor("BET")) << "no free strips";
    const auto& generated = games.machines().at(8).stripsFor("BET");
    ASSERT_EQ(generated.size(), 1u);
    // Checks how often each symbol occurs and not where, since the order on a generated strip is
    // no part of what is tested.
    EXPECT_EQ(std::count(generated[0].begin(), generated[0].end(), "A"), 3);
    EXPECT_EQ(std::count(generated[0].begin(), generated[0].end(), "B"), 1);
}

TEST_F(SlotGamesTest, a_sit_makes_one_game_per_player_and_machine_with_the_players_seat_and_a_sit_action) {
    // Forced stops also decide the initialStop a sit reports, which makes that field predictable
    // here.
    games.forceStops(7, {1, 2, 3});
    const auto first = sit();
    const Value& game = first.value["game"];
    EXPECT_EQ(status(first), "OK");
    EXPECT_EQ(first.value["chips"].asNumber(), 1000);
    EXPECT_EQ(game["revision"].asNumber(), 1);
    EXPECT_EQ(game["specId"].asNumber(), 7);
    EXPECT_EQ(json::write(first.value["initialStop"]), "[1,2,3]");
    EXPECT_EQ(json::write(first.value["validLineBets"]), "[1,2]");
    EXPECT_EQ(first.value["defaultLineBet"].asNumber(), 2);
    EXPECT_EQ(first.value["hasFtueSpins"].asBool(), false);
    EXPECT_EQ(first.value["playerBank"]["maxChips"].asNumber(), 500);
    const Value& own = game["players"]["1001"];
    EXPECT_EQ(own["playerId"].asString(), "1001");
    EXPECT_EQ(own["chips"].asNumber(), 1000);
    EXPECT_TRUE(own["slotsState"].asObject()) << "the signed-in player's slot data";
    EXPECT_EQ(game["actions"].asArray()->size(), 1u);
    EXPECT_EQ(game["actions"][0]["type"].asString(), "SlotsSitAction");

    // Sitting down again at the same machine finds the existing game: same id, and the revision
    // stays at 1 because nothing was played.
    const auto again = sit();
    EXPECT_EQ(again.value["game"]["id"].asNumber(), game["id"].asNumber());
    EXPECT_EQ(again.value["game"]["revision"].asNumber(), 1);
    EXPECT_EQ(message(games.sit(player, {{"specId", "99"}}, NOW)), "No such slot machine");
}

TEST_F(SlotGamesTest, lines_pay_left_to_right_runs_with_wild_standing_in_and_scatters_pay_anywhere) {
    // The id arrives as a floating-point JSON number. Without the cast to an integer,
    // std::to_string would add decimals and the id sent back as a parameter would not match.
    gameId = std::to_string(static_cast<int64_t>(*sit().value["game"]["id"].asNumber()));
    // Rows: [Scatter Seven Scatter], [Seven Seven Cherry], [Wild Bar Wild].
    games.forceStops(7, {3, 0, 2});
    const auto spun = spin("111");
    ASSERT_EQ(status(spun), "OK") << message(spun);
    const Value& record = spun.value["spin"];
    EXPECT_EQ(json::write(record["window"]),
              R"([["Scatter","Seven","Scatter"],["Seven","Seven","Cherry"],["Wild","Bar","Wild"]])");
    EXPECT_EQ(json::write(record["stops"]), "[3,0,2]");
    // Two outcomes, although three lines are played. The top line starts with a Scatter and has no
    // run, and the middle one has just two Sevens, which pay nothing. That leaves the bottom line
    // and the scatter pay.
    const auto outcomes = record["outcomes"].asArray();
    ASSERT_EQ(outcomes->size(), 2u);
    const Value& bar = outcomes->at(0);
    EXPECT_EQ(json::write(bar["payline"]), "[2,2,2]");
    EXPECT_EQ(bar["index"].asNumber(), 2);
    EXPECT_EQ(json::write(bar["win"]["symbols"]), R"(["Wild","Bar","Wild"])");
    // The win lists its cells as reel, then row: [1,2] is reel 1 in the bottom row. The outcome's
    // own payline above holds just one row per reel.
    EXPECT_EQ(json::write(bar["win"]["payline"]), "[[0,2],[1,2],[2,2]]");
    EXPECT_EQ(bar["payout"].asNumber(), 40) << "20 line bets of 2";
    // The two Scatters sit on reels 0 and 2 with a Seven between them, so a left-to-right run
    // could not pay them. They are counted over the whole window and paid on the total bet: 3 x 6
    // = 18.
    const Value& scatter = outcomes->at(1);
    EXPECT_EQ(json::write(scatter["win"]["payline"]), "[[0,0],[2,0]]");
    EXPECT_EQ(scatter["payout"].asNumber(), 18) << "3 total bets of 6";
    EXPECT_EQ(scatter["freeSpins"].asNumber(), 4);
    EXPECT_EQ(record["payout"].asNumber(), 58);
    EXPECT_EQ(record["wager"].asNumber(), 2);
    // The total bet of 6 goes off once and both wins are added: 40 + 18 = 58, which gives 1052.
    EXPECT_EQ(record["endingChips"].asNumber(), 1000 - 6 + 58);
    EXPECT_EQ(record["freeSpinsAwarded"].asNumber(), 4);
    EXPECT_EQ(record["freeSpinsRemaining"].asNumber(), 4);
    EXPECT_EQ(player.chips, 1052);
    // The sit made revision 1 and the spin moves it on by one.
    EXPECT_EQ(spun.value["game"]["revision"].asNumber(), 2);
    const auto actions = spun.value["game"]["actions"].asArray();
    EXPECT_EQ(actions->at(actions->size() - 1)["type"].asString(), "SpinAction");
    EXPECT_TRUE(spun.playerChanged);

    // Rows: [Seven Seven Wild], [Wild Seven Bar], [Bar Bar Scatter]: three Sevens with a Wild;
    // a Seven run cut short by a Bar; a Bar run cut short by a Scatter.
    games.forceStops(7, {0, 0, 0});
    // Expected pays at a line bet of 2: Seven, Seven, Wild is 50 x 2 = 100, and two Bars are 2 x 2
    // = 4. On the middle line Wild and Seven make a run of two, which has no entry.
    const auto second = spin("112");
    const auto wins = second.value["spin"]["outcomes"].asArray();
    ASSERT_EQ(wins->size(), 2u);
    EXPECT_EQ(json::write(wins->at(0)["symbols"]), R"(["Seven","Seven","Wild"])");
    EXPECT_EQ(wins->at(0)["payout"].asNumber(), 100);
    // Just the symbols of the run are listed; the Scatter that ended it is left out.
    EXPECT_EQ(json::write(wins->at(1)["symbols"]), R"(["Bar","Bar"])");
    EXPECT_EQ(wins->at(1)["payout"].asNumber(), 4);
}

TEST_F(SlotGamesTest, free_spins_play_the_stored_wager_at_no_charge_until_they_run_out) {
    gameId = std::to_string(static_cast<int64_t>(*sit().value["game"]["id"].asNumber()));
    games.forceStops(7, {3, 0, 2});
    // This window shows two Scatters and so awards 4 free spins. They keep this spin's wager of 2
    // and its lines.
    spin("1");
    games.forceStops(7, {0, 0, 0});
    const double chips = player.chips;
    // Neither wager nor lines are sent, so whatever the spin plays has to come from what was
    // stored with the award.
    const SlotGames::Params free{{"bankId", gameId}, {"free", "true"}, {"requestId", "2"}};
    const auto spun = games.spin(player, free, NOW);
    EXPECT_EQ(spun.value["spin"]["spinType"].asString(), "FREE");
    EXPECT_EQ(spun.value["spin"]["wager"].asNumber(), 2);
    EXPECT_EQ(spun.value["spin"]["freeSpinsRemaining"].asNumber(), 3);
    // 100 for the Sevens and 4 for the Bars, with no bet taken off. Both the top and the bottom
    // line pay, which shows that the stored lines were used as well.
    EXPECT_EQ(player.chips, chips + 104);
    // The count left is also kept in the player's slot data under the machine's id, so sitting
    // down again shows it.
    EXPECT_EQ(sit().value["game"]["players"]["1001"]["slotsState"]["freeSpins"]["7"]["spins"].asNumber(), 3);
    // Plays the three spins left, each with a request id of its own; a repeated id would return
    // the earlier booking and use up nothing. The next request must then be refused.
    for (int i = 3; i < 6; ++i) games.spin(player, {{"bankId", gameId}, {"free", "true"}, {"requestId", std::to_string(i)}}, NOW);
    EXPECT_EQ(message(games.spin(player, {{"bankId", gameId}, {"free", "true"}, {"requestId", "9"}}, NOW)), "No free spins");
}

TEST_F(SlotGamesTest, a_spin_is_booked_under_its_request_id_and_a_repeat_gets_the_booking) {
    gameId = std::to_string(static_cast<int64_t>(*sit().value["game"]["id"].asNumber()));
    const auto first = spin("555");
    EXPECT_EQ(first.note, "booked 555");
    const double chips = player.chips;
    // The repeat must not be played again. The whole answer is compared as text, so a fresh draw,
    // a changed balance or a higher revision would show up as a difference.
    const auto repeat = spin("555");
    EXPECT_EQ(repeat.note, "from booking 555");
    EXPECT_EQ(json::write(repeat.value), json::write(first.value));
    EXPECT_EQ(player.chips, chips) << "charged once";
    EXPECT_EQ(games.bookingCount(), 1u);
    spin("556");
    EXPECT_EQ(games.bookingCount(), 2u);
}

TEST_F(SlotGamesTest, spins_the_game_cannot_take_are_refused_and_change_nothing) {
    gameId = std::to_string(static_cast<int64_t>(*sit().value["game"]["id"].asNumber()));
    struct Row {
        SlotGames::Params params;
        const char* message;
    };
    // Most rows break one thing in an otherwise valid request. A wager of 400 costs 400 x 3 = 1200
    // against 1000 chips, [0,0,3] names a row below a window whose rows are 0 to 2, and [0,0]
    // covers two of the three reels. The rows can share request id 1 because a refusal is not
    // booked; otherwise a later row would get an earlier row's answer.
    const Row rows[] = {
        {{{"bankId", "1"}, {"wager", "2"}, {"lines", "[[0,0,0]]"}, {"requestId", "1"}}, "Unknown game"},
        {{{"bankId", gameId}, {"gameId", "1"}, {"wager", "2"}, {"lines", "[[0,0,0]]"}, {"requestId", "1"}}, "Unknown game"},
        {{{"bankId", gameId}, {"wager", "400"}, {"lines", "[[0,0,0]]"}, {"requestId", "1"}}, "Not enough chips"},
        {{{"bankId", gameId}, {"wager", "-2"}, {"lines", "[[0,0,0]]"}, {"requestId", "1"}}, "No wager"},
        {{{"bankId", gameId}, {"wager", "2"}, {"lines", "[[0,0,3]]"}, {"requestId", "1"}}, "A line does not fit the machine"},
        {{{"bankId", gameId}, {"wager", "2"}, {"lines", "[[0,0]]"}, {"requestId", "1"}}, "A line does not fit the machine"},
        {{{"bankId", gameId}, {"wager", "2"}, {"lines", "nope"}, {"requestId", "1"}}, "No lines"},
        {{{"bankId", gameId}, {"free", "true"}, {"requestId", "1"}}, "No free spins"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const auto refused = games.spin(player, row.params, NOW);
        EXPECT_EQ(status(refused), "FAIL");
        EXPECT_EQ(message(refused), row.message);
        EXPECT_EQ(player.chips, 1000);
    }
    EXPECT_EQ(games.bookingCount(), 0u);
    // A bet of 999.9 in all is within the 1000 chips.
    EXPECT_EQ(status(spin("2", "[[0,0,0]]", "333.3")), "OK");
}

TEST_F(SlotGamesTest, a_poll_gives_the_game_a_leave_gives_the_chips_and_ends_the_game) {
    gameId = std::to_string(static_cast<int64_t>(*sit().value["game"]["id"].asNumber()));
    spin("1");
    // The poll reports revision 2, the state after the spin, and does not move it on itself.
    const auto polled = games.get(player, {{"gameId", gameId}}, NOW);
    EXPECT_EQ(polled.value["game"]["revision"].asNumber(), 2);
    EXPECT_EQ(status(games.keepAlive(player, {{"gameId", gameId}})), "OK");
    const auto left = games.leave(player, {{"gameId", gameId}});
    EXPECT_EQ(left.value["currencies"]["CHIPS"].asNumber(), player.chips);
    // Leaving removes the game, so its id is refused from then on and the next sit has to make
    // another one.
    EXPECT_EQ(message(games.get(player, {{"gameId", gameId}}, NOW)), "Unknown game");
    EXPECT_NE(sit().value["game"]["id"].asNumber(), std::stod(gameId)) << "a new game";
}

TEST_F(SlotGamesTest, progressive_cycles_start_10_minutes_back_last_an_hour_and_one_tier_can_start_again) {
    const auto all = games.progressives("u1", {}, NOW);
    const auto states = all.value["states"].asObject();
    ASSERT_TRUE(states);
    // Machine 8 has no progressives, so machine 7 is the one entry.
    EXPECT_EQ(states->size(), 1u) << "machines without tiers are left out";
    const Value& tier = all.value["states"]["7"]["tiers"][1];
    // 600'000 ms is 10 minutes. The first cycle counts as already under way when the player first
    // asks, and its end is an hour after that earlier start, so 50 minutes are left.
    EXPECT_EQ(tier["start"].asNumber(), NOW - 600'000);
    EXPECT_EQ(tier["max"].asNumber(), NOW - 600'000 + 3'600'000);
    EXPECT_EQ(tier["reset"].asNumber(), NOW - 600'000 + 3'600'000);

    // Asking with a specId answers with one machine's state instead of all of them. Tier 1 starts
    // again at the time of the call while tier 0 keeps its old start.
    const auto one = games.progressives("u1", {{"specId", "7"}, {"resetTier", "1"}}, NOW + 5'000);
    EXPECT_EQ(one.value["specId"].asNumber(), 7);
    EXPECT_EQ(one.value["state"]["tiers"][1]["start"].asNumber(), NOW + 5'000);
    EXPECT_EQ(one.value["state"]["tiers"][0]["start"].asNumber(), NOW - 600'000) << "only that tier";
    EXPECT_EQ(status(games.progressives("u1", {{"specId", "8"}}, NOW)), "FAIL");
}

TEST_F(SlotGamesTest, a_tier_marked_won_shows_its_amount_to_that_player_until_the_tier_is_reset) {
    EXPECT_EQ(status(games.markProgressiveWon("u1", {{"specId", "7"}, {"tier", "0"}, {"amount", "1234"}})), "OK");
    // In turn: a tier index past the machine's two, a machine without tiers, and a missing amount.
    // The checks after the loop show that none of these replaced the 1234 marked before.
    for (const auto& bad : std::vector<SlotGames::Params>{{{"specId", "7"}, {"tier", "9"}, {"amount", "1"}},
                                                          {{"specId", "8"}, {"tier", "0"}, {"amount", "1"}},
                                                          {{"specId", "7"}, {"tier", "0"}}}) {
        EXPECT_EQ(status(games.markProgressiveWon("u1", bad)), "FAIL");
    }
    EXPECT_EQ(games.progressives("u1", {}, NOW).value["states"]["7"]["tiers"][0]["won"].asNumber(), 1234);
    EXPECT_EQ(games.progressives("u1", {}, NOW).value["states"]["7"]["tiers"][1]["won"].asNumber(), 0);
    EXPECT_EQ(games.progressives("u2", {}, NOW).value["states"]["7"]["tiers"][0]["won"].asNumber(), 0) << "per player";
    // Resetting a tier both clears the amount won and starts a new cycle at the time of the call.
    const auto reset = games.progressives("u1", {{"specId", "7"}, {"resetTier", "0"}}, NOW + 1'000);
    EXPECT_EQ(reset.note, "resetTier 0");
    EXPECT_EQ(reset.value["state"]["tiers"][0]["won"].asNumber(), 0);
    EXPECT_EQ(reset.value["state"]["tiers"][0]["start"].asNumber(), NOW + 1'000);
}

TEST_F(SlotGamesTest, one_seed_draws_one_sequence_of_stops) {
    // Each run builds its own SlotGames and its own guest, so nothing but the seed differs between
    // runs. The stops of five sits are joined into one string, so that a whole sequence is
    // compared and not a single draw.
    auto draws = [this](uint64_t seed) {
        SlotGames other;
        if (auto problem = other.load(folder.path())) throw std::runtime_error(*problem);
        other.seed(seed);
        DevPlayer guest;
        guest.userId = "1";
        guest.chips = 1000;
        std::string stops;
        for (int i = 0; i < 5; ++i) stops += json::write(other.sit(guest, {{"specId", "7"}}, NOW).value["initialStop"]);
        return stops;
    };
    EXPECT_EQ(draws(42), draws(42));
    EXPECT_NE(draws(42), draws(43));
}

TEST_F(SlotGamesTest, a_scripted_spin_shows_its_stops_outcomes_extra_info_and_nudges_and_is_paid_and_booked_once) {
    gameId = std::to_string(static_cast<int64_t>(*sit().value["game"]["id"].asNumber()));
    // The stops cover two of the three reels, and the types are given by short name or left out.
    // The answer must fill in the missing stop, put the full package name before each short type,
    // and treat an outcome or nudge without a type as the default one for its place.
    const SlotGames::Params script{
        {"specId", "7"},
        {"stops", "1,0"},
        {"outcomes", R"([{"outcome": "win", "payout": 30, "payline": [0, 0, 0]},
                         {"_type": "SlotsWin", "outcome": "scatter", "payout": 6, "multiplier": 2, "freeSpins": 4}])"},
        {"extraInfo", R"({"_type": "ReelMatchInfo", "areMatched": [false, true, false], "matchTo": [-1, 0, -1]})"},
        {"nudges", R"([{"nudges": [0, 1, 0], "outcomes": [{"outcome": "win", "payout": 10}, {"outcome": "win"}]}])"}};
    EXPECT_EQ(games.script("1001", script).value["queued"].asNumber(), 1);
    // A spin the server refuses leaves the script for the next one.
    EXPECT_EQ(status(spin("1", "[[0,0,0]]", "-2")), "FAIL");

    const auto first = spin("2");
    const Value& answer = first.value["spin"];
    EXPECT_EQ(json::write(answer["stops"]), "[1,0,0]") << "missing stops at 0";
    // The window is still read from the strips at the scripted stops, even though the scripted
    // outcomes do not follow from it.
    EXPECT_EQ(json::write(answer["window"][0]), R"(["Wild","Seven","Wild"])");
    EXPECT_EQ(answer["outcomes"][0]["_type"].asString(), "com.vantrelgames.slots.data.SlotsWin");
    EXPECT_EQ(answer["outcomes"][1]["_type"].asString(), "com.vantrelgames.slots.data.SlotsWin");
    EXPECT_EQ(answer["machineExtraInfo"]["_type"].asString(), "com.vantrelgames.slots.data.ReelMatchInfo");
    EXPECT_EQ(json::write(answer["machineExtraInfo"]["matchTo"]), "[-1,0,-1]");
    EXPECT_EQ(answer["nudgeOutcomes"][0]["_type"].asString(), "com.vantrelgames.slots.data.NudgeOutcome");
    EXPECT_EQ(answer["nudgeOutcomes"][0]["outcomes"][0]["_type"].asString(), "com.vantrelgames.slots.data.SlotsWin");
    // 30 + 6 x 2 + the nudge step's 10 (an outcome without a payout pays nothing), against a
    // wager of 2 x 3.
    EXPECT_EQ(answer["payout"].asNumber(), 52);
    EXPECT_EQ(player.chips, 1000 - 6 + 52);
    // The multiplier of 2 applies to that outcome's payout and not to its free spins, which stay
    // at 4.
    EXPECT_EQ(answer["freeSpinsAwarded"].asNumber(), 4);
    EXPECT_EQ(answer["freeSpinsRemaining"].asNumber(), 4);

    // The booking is found before the script queue or the strips matter, so the repeat shows the
    // scripted answer although the script has been used up.
    EXPECT_EQ(json::write(spin("2").value), json::write(first.value)) << "a repeat gets the booking";
    EXPECT_EQ(player.chips, 1046);
    const auto drawn = spin("3");
    EXPECT_TRUE(drawn.value["spin"]["machineExtraInfo"].isNullish()) << "the script is used once";
    EXPECT_TRUE(drawn.value["spin"]["nudgeOutcomes"].isNullish());
}

TEST_F(SlotGamesTest, paid_spins_that_win_five_times_their_bet_count_as_the_players_big_wins) {
    gameId = std::to_string(static_cast<int64_t>(*sit().value["game"]["id"].asNumber()));
    // A wager of 2 on machine 7 (bet multiplier 3, no threshold) bets 6: 30 is 5 x, 29 is not.
    auto scripted = [&](const char* payout, const char* freeSpins = "0") {
        const std::string outcomes = std::string(R"([{"outcome": "win", "payout": )") + payout +
                                     R"(, "freeSpins": )" + freeSpins + "}]";
        games.script("1001", {{"specId", "7"}, {"outcomes", outcomes}});
    };
    scripted("29");
    spin("1");
    EXPECT_EQ(player.bigWins, 0);
    // 30 / 6 is exactly 5, so the limit itself counts. The outcome also awards the one free spin
    // that is needed further down.
    scripted("30", "1");
    spin("2");
    EXPECT_EQ(player.bigWins, 1);
    EXPECT_EQ(json::write(spin("2").value["spin"]["payout"]), "30") << "a repeat is the booking";
    EXPECT_EQ(player.bigWins, 1) << "and counts nothing";
    // The free spin it won pays big without counting: only paid spins do.
    scripted("300");
    EXPECT_EQ(games.spin(player, {{"bankId", gameId}, {"free", "true"}, {"requestId", "3"}}, NOW)
                  .value["spin"]["spinType"]
                  .asString(),
              "FREE");
    EXPECT_EQ(player.bigWins, 1);
}

TEST_F(SlotGamesTest, a_script_of_stops_alone_is_paid_by_the_pay_table_and_bad_scripts_queue_nothing) {
    // A script belongs to a game the player already sits at, so queuing one before the sit is
    // refused.
    EXPECT_EQ(message(games.script("1001", {{"specId", "7"}, {"stops", "0,0,0"}})), "The player sits at no such game");
    gameId = std::to_string(static_cast<int64_t>(*sit().value["game"]["id"].asNumber()));
    struct Row {
        const char* field;
        const char* value;
        const char* message;
    };
    // Each field has to parse and also have the right shape: outcomes and nudges are arrays of
    // objects, and extraInfo is an object that names its _type. An array of numbers or an object
    // without a type is valid JSON and is still refused.
    const Row rows[] = {
        {"outcomes", "nope", "The outcomes are no list of records"},
        {"outcomes", R"({"payout": 1})", "The outcomes are no list of records"},
        {"outcomes", "[1]", "The outcomes are no list of records"},
        {"nudges", R"([[0, 1]])", "The nudges are no list of records"},
        {"extraInfo", R"({"matchTo": [0]})", "The extra info is no typed record"},
        {"extraInfo", "[]", "The extra info is no typed record"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.field) + " " + row.value);
        const auto refused = games.script("1001", {{"specId", "7"}, {row.field, row.value}});
        EXPECT_EQ(status(refused), "FAIL");
        EXPECT_EQ(message(refused), row.message);
    }
    // The queue holds 32 scripted spins.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(status(games.script("1001", {{"specId", "7"}, {"stops", "1,1,1"}})), "OK");
    EXPECT_EQ(message(games.script("1001", {{"specId", "7"}, {"stops", "1,1,1"}})), "Too many scripted spins");
    // Seven, Seven, Wild on the top line pays 50 line bets; nothing else was queued.
    games.script("1001", {{"specId", "7"}, {"stops", "0,0,0"}});
    games.script("1001", {{"specId", "7"}, {"stops", "1,1,1"}});
    // The queue is still full at this point, so clearing it is what makes room. If scripts stayed
    // queued, the spin below would show the stops 1,1,1 first.
    EXPECT_EQ(games.script("1001", {{"specId", "7"}, {"clear", "true"}}).value["queued"].asNumber(), 0);
    games.script("1001", {{"specId", "7"}, {"stops", "0,0,0"}});
    const auto spun = spin("1", "[[0,0,0]]");
    EXPECT_EQ(json::write(spun.value["spin"]["stops"]), "[0,0,0]");
    // Just the top line is played, so the two Bars on the bottom line do not pay, and the single
    // Scatter in the window is too few: 50 x 2 = 100.
    EXPECT_EQ(spun.value["spin"]["payout"].asNumber(), 100);
    EXPECT_TRUE(spun.value["spin"]["machineExtraInfo"].isNullish());
}

TEST_F(SlotGamesTest, a_bonus_outcome_is_paid_into_the_ending_chips_and_the_seat_keeps_the_chips_before_the_wins) {
    gameId = std::to_string(static_cast<int64_t>(*sit().value["game"]["id"].asNumber()));
    games.script("1001", {{"specId", "7"},
                          {"outcomes", R"([{"outcome": "win", "payout": 30},
                                           {"outcome": "bonus", "payout": 500, "bonusResult": {"name": "Pick"}}])"}});
    const Value answer = spin("1").value["spin"];
    EXPECT_EQ(answer["payout"].asNumber(), 530);
    // The bonus pay is part of the ending chips: 1000 - 6 + 30 + 500 = 1524. The seat summary
    // below holds 994, the balance after the bet alone; if the wins were in there too, they would
    // be counted twice.
    EXPECT_EQ(answer["endingChips"].asNumber(), 1000 - 6 + 530);
    EXPECT_EQ(answer["outcomes"][1]["bonusResult"]["name"].asString(), "Pick");
    const Value& seat = answer["seatSummaries"][0];
    EXPECT_EQ(seat["seatNumber"].asNumber(), 0);
    EXPECT_EQ(seat["chips"].asNumber(), 1000 - 6) << "the client adds the spin's and the bonus's pay to it";
}

// A tournament machine 9 of two minutes' play with 4000 chips to start.
class SlotTournamentTest : public SlotGamesTest {
protected:
    // The base constructor has already loaded games by the time machine 9 is written, so games
    // does not know that machine. A second SlotGames reads the folder again and sees machines 7, 8
    // and 9.
    SlotTournamentTest() {
        write("Data/SlotMachineSpec9.json", R"({"_type": "x.SlotMachineSpec", "id": 9, "windowHeight": 1,
            "tournament": true, "tournamentStartingCredits": 4000, "tournamentDuration": 120,
            "reels": {"_type": "x.GeneratedReelSet", "reelSymbols": {"A": [3]}}, "paylines": [[0]]})");
        if (auto problem = tournaments.load(folder.path())) throw std::runtime_error(*problem);
    }
    static std::string state(const SlotGames::Answer& a) { return std::string(a.value["game"]["state"].asString().value_or("")); }
    SlotGames tournaments;
};

TEST_F(SlotTournamentTest, a_tournament_sit_plays_until_its_end_then_the_result_waits_for_the_inbox_once) {
    // The two ways to sit exclude each other: the plain sit refuses a tournament machine, and the
    // tournament sit refuses an ordinary one.
    EXPECT_EQ(message(tournaments.sit(player, {{"specId", "9"}}, NOW)), "Tournaments are not played here");
    EXPECT_EQ(message(tournaments.sitAtTournament(player, {{"specId", "7"}}, NOW)), "No tournament at this machine");
    const auto sat = tournaments.sitAtTournament(player, {{"specId", "9"}, {"gameId", "-1"}}, NOW);
    ASSERT_EQ(status(sat), "OK");
    EXPECT_EQ(state(sat), "TOURNAMENT_IN_PROGRESS");
    // The spec gives the duration in seconds while times are in milliseconds, so 120 becomes
    // 120'000.
    EXPECT_EQ(sat.value["game"]["tournamentEnd"].asNumber(), NOW + 120'000);
    const double gameId = *sat.value["game"]["id"].asNumber();
    const SlotGames::Params at{{"gameId", std::to_string(static_cast<int64_t>(gameId))}};
    // One millisecond before the end the tournament still runs and there is no reward to take. At
    // exactly the end time it is over.
    EXPECT_EQ(state(tournaments.get(player, at, NOW + 119'999)), "TOURNAMENT_IN_PROGRESS");
    EXPECT_TRUE(tournaments.takeTournamentRewards("1001").empty());
    const auto ended = tournaments.get(player, at, NOW + 120'000);
    EXPECT_EQ(state(ended), "TOURNAMENT_ENDED");
    const auto actions = ended.value["game"]["actions"].asArray();
    ASSERT_TRUE(actions && !actions->empty());
    EXPECT_EQ(actions->dense.back()["type"].asString(), "SlotsTournamentEndedAction");
    // Taking rewards passes no time, so the poll at the end time comes first. The only player
    // finishes first, and taking the result also removes it, so a second call finds nothing.
    const auto rewards = tournaments.takeTournamentRewards("1001");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].gameId, static_cast<int64_t>(gameId));
    EXPECT_EQ(rewards[0].place, 1);
    EXPECT_EQ(rewards[0].chips, SlotGames::TOURNAMENT_FIRST_PRIZE);
    EXPECT_TRUE(tournaments.takeTournamentRewards("1001").empty()) << "each result once";
}

TEST_F(SlotTournamentTest, the_tournament_control_moves_a_running_tournaments_end) {
    const auto sat = tournaments.sitAtTournament(player, {{"specId", "9"}}, NOW);
    const std::string gameId = std::to_string(static_cast<int64_t>(*sat.value["game"]["id"].asNumber()));
    // endsInMs counts from the time of this call and not from the sit: NOW + 10 + 1500 = NOW +
    // 1510. The two polls below check both sides of the new end.
    const auto moved = tournaments.tournament("1001", {{"specId", "9"}, {"endsInMs", "1500"}}, NOW + 10);
    EXPECT_EQ(moved.value["tournamentEnd"].asNumber(), NOW + 1510);
    EXPECT_EQ(state(tournaments.get(player, {{"gameId", gameId}}, NOW + 1509)), "TOURNAMENT_IN_PROGRESS");
    EXPECT_EQ(state(tournaments.get(player, {{"gameId", gameId}}, NOW + 1510)), "TOURNAMENT_ENDED");
}

TEST_F(SlotGamesTest, a_scripted_award_of_ten_and_a_retrigger_of_five_run_on_the_free_strips_with_one_series_total) {
    // Machine 9's free strips show only Plums, its paid ones only Lemons.
    write("Data/SlotMachineSpec9.json", R"({"_type": "x.SlotMachineSpec", "id": 9, "windowHeight": 1,
        "reels": {"_type": "x.SpinTypeReelSets", "sets": {
            "BET": {"_type": "x.DesignedReelSet", "reelSymbolNames": [["Lemon"], ["Lemon"], ["Lemon"]]},
            "FREE": {"_type": "x.DesignedReelSet", "reelSymbolNames": [["Plum"], ["Plum"], ["Plum"]]}}},
        "paylines": [[0, 0, 0]]})");
    // The fixture's games was loaded before this machine was written, so a new instance has to
    // load the folder.
    SlotGames demo;
    ASSERT_FALSE(demo.load(folder.path()));
    const auto sat = demo.sit(player, {{"specId", "9"}}, NOW);
    gameId = std::to_string(static_cast<int64_t>(*sat.value["game"]["id"].asNumber()));
    // Builds the outcome list for a script. std::to_string writes a payout of 40 as 40.000000,
    // which is still a valid JSON number.
    auto scatter = [](int spins, double payout) {
        return R"([{"_type": "SlotsWin", "outcome": "scatter", "payout": )" + std::to_string(payout) +
               R"(, "freeSpins": )" + std::to_string(spins) + "}]";
    };
    ASSERT_EQ(status(demo.script("1001", {{"specId", "9"}, {"outcomes", scatter(10, 0)}})), "OK");
    const auto paid = demo.spin(player, {{"bankId", gameId}, {"wager", "5"}, {"lines", "[[0,0,0]]"}, {"requestId", "1"}}, NOW);
    EXPECT_EQ(paid.value["spin"]["freeSpinsAwarded"].asNumber(), 10);
    EXPECT_EQ(paid.value["spin"]["freeSpinsRemaining"].asNumber(), 10);
    EXPECT_EQ(paid.value["spin"]["freeSpinWager"].asNumber(), 5);
    // Taken after the paid spin, so the bet is already off and any later difference comes from the
    // free spins.
    const double chips = player.chips;
    auto free = [&](int request) {
        return demo.spin(player, {{"bankId", gameId}, {"free", "true"}, {"requestId", std::to_string(request)}}, NOW);
    };
    const auto first = free(2);
    EXPECT_EQ(json::write(first.value["spin"]["window"]), R"([["Plum","Plum","Plum"]])");
    EXPECT_EQ(first.value["spin"]["reelSetName"].asString(), "FREE");
    // The 10 spins belong to the paid spin that won them. A free spin reports just what it adds
    // itself, and uses up one: 10 - 1 = 9.
    EXPECT_EQ(first.value["spin"]["freeSpinsAwarded"].asNumber(), 0);
    EXPECT_EQ(first.value["spin"]["freeSpinsRemaining"].asNumber(), 9);
    // The third free spin retriggers 5 and pays 40.
    free(3);
    ASSERT_EQ(status(demo.script("1001", {{"specId", "9"}, {"outcomes", scatter(5, 40)}})), "OK");
    const auto retrigger = free(4);
    EXPECT_EQ(retrigger.value["spin"]["freeSpinsAwarded"].asNumber(), 5);
    // The spins with request ids 2, 3 and 4 use up three of the ten, which leaves 7, and the
    // retrigger adds its 5 to those instead of starting a new series.
    EXPECT_EQ(retrigger.value["spin"]["freeSpinsRemaining"].asNumber(), 7 + 5);
    EXPECT_EQ(retrigger.value["spin"]["totalFreeSpinWinnings"].asNumber(), 40);
    EXPECT_EQ(retrigger.value["spin"]["freeSpinWager"].asNumber(), 5) << "a retrigger keeps the series' wager";
    // Plays until the answer shows none left. The counter is not raised after the last spin, so
    // ids 5 to 16 give 16 - 5 + 1 = 12. A missing field reads as -1 and ends the loop, so a
    // refused spin cannot keep it running.
    int request = 5;
    while (free(request).value["spin"]["freeSpinsRemaining"].asNumber().value_or(-1) > 0) ++request;
    EXPECT_EQ(request - 5 + 1, 12) << "the twelve spins left";
    EXPECT_EQ(message(free(99)), "No free spins");
    // Plums and Lemons have no pay table entry, so the scripted 40 is the whole win of the series.
    EXPECT_EQ(player.chips, chips + 40) << "free spins cost nothing and the series' win is booked";
}
