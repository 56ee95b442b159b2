// The theme's symbol streak player on the slot screen of "Lucky Reels": built from the theme's
// "Data", fed spin answers and reel stops, heard through the screen's sound manager.

#include "slotscreen/ui/controls/SymbolStreakPlayer.h"

#include <gtest/gtest.h>

#include "src/slotscreen/support/SlotHighlightBed.h"

namespace lumi {
namespace {

using Window = std::vector<std::vector<std::string>>;

// Drives the player in a fixed order: start() opens the screen, answer() makes the player claim
// reels in found(), and stop() turns those claims into sounds and landing animations. Claims can
// be checked before any reel stops, because they depend on the answer alone.
class SymbolStreakPlayerTest : public testing::SlotHighlightBed {
protected:
    // The player with these streaks (JSON list members), on the opened screen.
    SymbolStreakPlayer& start(const std::string& streaks) {
        // Must be set before open(), which writes the "Data" resource from this entry while it
        // readies the theme's bundle.
        streakPlayerEntry = R"({"_type": "ui.controls.SymbolStreakPlayer", "symbolsToCheck": [)" + streaks + "]}";
        open();
        EXPECT_TRUE(view->isLoaded());
        auto* player = dynamic_cast<SymbolStreakPlayer*>(view->streakPlayer().get());
        EXPECT_NE(player, nullptr);
        // Empties the sound log, so a test's first played() lists only what its own stops started.
        played();
        return *player;
    }
    // The window is indexed by row and then by reel, so a symbol's reel is its position within the
    // inner list.
    void answer(const Window& window, const std::string& spinType = "BET") {
        auto response = std::make_shared<SlotsBetResponse>();
        response->window = window;
        response->spinType = spinType;
        betResponse->dispatch(Value(response));
    }
    // Stops are dispatched in the order given, which matters for streaks whose sounds are counted
    // rather than named by reel.
    void stop(std::initializer_list<int> reels) {
        for (int reel : reels) reelStopped->dispatch(Value(reel));
    }
    // Reads found(), which has one slot per reel holding the claiming streak or null, and returns
    // the filled slots in ascending reel order.
    static std::vector<int> claimed(const SymbolStreakPlayer& player) {
        std::vector<int> reels;
        for (std::size_t i = 0; i < player.found().size(); ++i)
            if (player.found()[i]) reels.push_back(static_cast<int>(i));
        return reels;
    }
};

constexpr const char* kAll = R"({"BET": [0, 1, 2, 3, 4]})";

// Builds one member of the "symbolsToCheck" list. The prefix is fixed at "Land", so a sound number
// n is heard as "Land<n>"; playType 0 numbers it by reel and 1 by how many claimed reels have
// landed. A minWin of 0 lets every matching valid reel claim.
std::string scatter(const std::string& symbol, int minWin, int playType, const std::string& validReels = kAll,
                    const std::string& matchType = "scatter") {
    return R"({"symbolName": ")" + symbol + R"(", "matchType": ")" + matchType + R"(", "soundPrefix": "Land", "minWin": )" +
           std::to_string(minWin) + R"(, "validReels": )" + validReels + R"(, "soundPlayType": )" + std::to_string(playType) +
           R"(, "stopCount": 9})";
}

TEST_F(SymbolStreakPlayerTest, the_screen_builds_it_from_its_data_and_starts_it_with_its_own_sound_manager) {
    auto& player = start(scatter("S0", 3, 0));
    EXPECT_EQ(player.soundManagerName(), view->qualifiedClassName());
    EXPECT_EQ(player.soundManager(), view->localSoundManager());
    EXPECT_EQ(player.specId(), SPEC_ID);
    // The id is already 7 from the screen, so a zero that got through would show up in the next
    // check.
    player.setSpecId(0);
    EXPECT_EQ(player.specId(), SPEC_ID) << "0 is ignored";
    ASSERT_EQ(player.symbolsToCheck.size(), 1u);
    EXPECT_EQ(player.symbolsToCheck[0]->minWin, 3);
    EXPECT_EQ(player.symbolsToCheck[0]->stopCount, 9);
    EXPECT_EQ(player.found().size(), 5u) << "one entry per reel of the spec";
    EXPECT_EQ(player.symbolsToCheck[0]->lineStreak.size(), 3u) << "one flag per payline";
}

// One spin: the streak's JSON, the answer's window and spin type, the order in which reels stop,
// then the reels expected to be claimed and the sounds in the order they start.
struct ScatterCase {
    const char* name;
    std::string streak;
    Window window;
    std::string spinType;
    std::vector<int> stops;
    std::vector<int> claims;
    std::vector<std::string> sounds;
};

// S0 is on reels 0 and 4 only. With a minimum of 3, reel 0 claims because four reels are still to
// come; once reel 3 misses, one found plus one left makes 2, so reel 4 is given up although it
// shows S0.
const Window kEdges{{"S0", "S1", "S1", "S1", "S1"}, {"S2", "S2", "S2", "S2", "S0"}, {"S3", "S3", "S3", "S3", "S3"}};
// S0 is on reels 0, 1 and 2, each time in a different row. Stopping them as 2, 0, 1 tells the play
// types apart: by reel gives Land2, Land0, Land1, while counting gives Land0, Land1, Land2.
const Window kThree{{"S1", "S0", "S1", "S1", "S1"}, {"S0", "S2", "S2", "S2", "S2"}, {"S3", "S3", "S0", "S3", "S3"}};

class ScatterStreakTest : public SymbolStreakPlayerTest, public ::testing::WithParamInterface<ScatterCase> {};

TEST_P(ScatterStreakTest, scatters_claim_their_reels_while_the_minimum_can_still_be_reached) {
    const ScatterCase& c = GetParam();
    auto& player = start(c.streak);
    answer(c.window, c.spinType);
    // Checked before the stops, so a wrong claim is told apart from a wrong sound.
    EXPECT_EQ(claimed(player), c.claims);
    for (int reel : c.stops) reelStopped->dispatch(Value(reel));
    EXPECT_EQ(played(), c.sounds);
}

// Tests are named by index because the descriptions contain spaces and punctuation, which gtest
// does not accept in names. Inserting a case therefore renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScatterStreakTest,
    ::testing::Values(
        ScatterCase{"reel 3 leaves 1 + 1 below 3: reel 4 is neither claimed nor heard", scatter("S0", 3, 0), kEdges, "BET",
                    {0, 1, 2, 3, 4}, {0}, {"Land0"}},
        ScatterCase{"counted sounds follow the stop order", scatter("S0", 3, 1), kThree, "BET", {2, 0, 1}, {0, 1, 2},
                    {"Land0", "Land1", "Land2"}},
        ScatterCase{"by reel", scatter("S0", 0, 0), kThree, "BET", {2, 0, 1}, {0, 1, 2}, {"Land2", "Land0", "Land1"}},
        ScatterCase{"a free spin of a streak listed for bets only", scatter("S0", 0, 0), kThree, "FREE", {0, 1, 2}, {}, {}},
        ScatterCase{"an empty list", scatter("S0", 0, 0, R"({"BET": []})"), kThree, "BET", {0, 1, 2}, {}, {}},
        ScatterCase{"a malformed entry", scatter("S0", 0, 0, R"({"BET": "0,1,2"})"), kThree, "BET", {0, 1, 2}, {}, {}},
        ScatterCase{"a malformed reel", scatter("S0", 0, 0, R"({"BET": [0, "one", 2]})"), kThree, "BET", {0, 1, 2}, {}, {}},
        ScatterCase{"an unknown match type", scatter("S0", 0, 0, kAll, "diagonal"), kThree, "BET", {0, 1, 2}, {}, {}},
        ScatterCase{"an unknown play type is silent", scatter("S0", 0, 7), kThree, "BET", {0, 1, 2}, {0, 1, 2}, {}},
        ScatterCase{"reels the window lacks claim nothing", scatter("S0", 0, 0), Window{{"S1", "S0"}, {"S0"}}, "BET",
                    {0, 1, 2, 3, 4}, {0, 1}, {"Land0", "Land1"}}),
    [](const ::testing::TestParamInfo<ScatterCase>& info) { return "case" + std::to_string(info.index); });

// List order decides who owns a reel. The stack comes first and takes reel 2, where the scatter
// would match as well.
TEST_F(SymbolStreakPlayerTest, an_earlier_streak_claims_a_shared_reel_and_the_later_one_counts_nothing_there) {
    const std::string stack = R"({"symbolName": "S0", "matchType": "stack", "soundPrefix": "Land", "soundPlayType": 0,
                                   "validReels": {"BET": [2]}})";
    auto& player = start(stack + "," + scatter("S0", 0, 1));
    answer({{"S0", "S1", "S0", "S1", "S1"}, {"S2", "S2", "S0", "S2", "S0"}, {"S3", "S3", "S0", "S3", "S3"}});
    EXPECT_EQ(claimed(player), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(player.found()[2], player.symbolsToCheck[0]);
    EXPECT_EQ(player.symbolsToCheck[1]->numFound, 2) << "reels 0 and 4; reel 2 belongs to the stack";
    // A stack counts symbols, not reels: its single reel 2 shows S0 in three rows.
    EXPECT_EQ(player.symbolsToCheck[0]->numFound, 3);
}

TEST_F(SymbolStreakPlayerTest, a_line_runs_from_the_first_reel_and_a_claimed_reel_is_closed_to_later_paylines) {
    const std::string line = R"({"symbolName": "S9", "wildName": "W", "matchType": "line", "soundPrefix": "Land",
                                  "soundPlayType": 0, "validReels": {"BET": [0, 1, 2, 3, 4]}})";
    auto& player = start(line);
    // Payline 0 is the middle row: the wild and two S9, then another symbol.
    answer({{"S1", "S2", "S3", "S4", "S5"}, {"W", "S9", "S9", "S3", "S9"}, {"S6", "S7", "S8", "S1", "S2"}});
    // The S9 on reel 4 is not claimed, since S3 on reel 3 has already broken the run.
    EXPECT_EQ(claimed(player), (std::vector<int>{0, 1, 2}));
    // rows is indexed by reel and holds the row in which the claiming payline crosses it; payline
    // 0 crosses each reel at row 1.
    EXPECT_EQ(player.symbolsToCheck[0]->rows[2], 1);
    EXPECT_EQ(player.symbolsToCheck[0]->lineStreak, (std::vector<bool>{false, false, false}));
    stop({0, 1, 2, 3, 4});
    EXPECT_EQ(played(), (std::vector<std::string>{"Land0", "Land1", "Land2"}));

    // The middle row claims reels 0 to 2 first, so the top row is examined only from reel 3
    // on, with its flag still up, back to reel 0 each time.
    answer({{"S9", "W", "S9", "S9", "S0"}, {"S9", "S9", "W", "S1", "S9"}, {"S6", "S7", "S8", "S1", "S2"}});
    // On reel 3 the middle row has S1 and drops out, while the top row's S9 claims the reel. On
    // reel 4 the top row has S0 and ends too; the middle row's S9 there comes after its run has
    // broken.
    EXPECT_EQ(claimed(player), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(player.symbolsToCheck[0]->rows[3], 0);
    EXPECT_EQ(player.symbolsToCheck[0]->rows[2], 1);
    EXPECT_EQ(player.symbolsToCheck[0]->lineStreak, (std::vector<bool>{false, false, false}));
}

TEST_F(SymbolStreakPlayerTest, a_stacked_reel_lands_every_row_and_a_collection_starts_again_at_every_answer) {
    // "Tower" matches TowerTop, TowerMid and TowerEnd, so symbolName need not be the whole name.
    // Play type 2 takes soundPrefix as the name of a collection; "Stack" is sequential and gives
    // Stack1, then Stack2.
    const std::string stack = R"({"symbolName": "Tower", "matchType": "stack", "soundPrefix": "Stack", "soundPlayType": 2,
                                   "validReels": {"BET": [0, 1, 2, 3, 4]}})";
    auto& player = start(stack);
    for (int row = 0; row < 3; ++row) shownSymbol(1, row);
    // Reel 3 gets a logging skeleton although it will not be claimed, so a landing played there by
    // mistake would appear in plays.
    shownSymbol(3, 0);
    answer({{"S1", "TowerTop", "S1", "TowerTop", "S1"}, {"S2", "TowerMid", "S2", "TowerMid", "TowerMid"},
            {"S3", "TowerEnd", "S3", "S3", "TowerEnd"}});
    EXPECT_EQ(claimed(player), (std::vector<int>{1})) << "reel 3 lacks the bottom, reel 4 the top";
    // Only reel 1's three rows are counted; the two Tower symbols on reel 3 and the two on reel 4
    // add nothing.
    EXPECT_EQ(player.symbolsToCheck[0]->numFound, 3);
    stop({0, 1, 3});
    EXPECT_EQ(plays, (std::vector<std::string>{"1,0 Land_Anim", "1,1 Land_Anim", "1,2 Land_Anim"}));
    EXPECT_EQ(played(), std::vector<std::string>{"Stack1"});
    ASSERT_EQ(view->reelEngine()->animatedSymbols().size(), 3u) << "through the engine, so the next spin stops them";

    answer({{"TowerTop", "S1", "S1", "TowerTop", "S1"}, {"TowerMid", "S2", "S2", "TowerMid", "S2"},
            {"TowerEnd", "S3", "S3", "TowerEnd", "S3"}});
    // Reel 1 is gone from the claims, so each answer replaces the previous ones.
    EXPECT_EQ(claimed(player), (std::vector<int>{0, 3}));
    // Reel 3 stops before reel 0 to show that the collection advances by landing, not by reel
    // number. Without the restart this stop would give Stack2.
    stop({3});
    EXPECT_EQ(played(), std::vector<std::string>{"Stack1"}) << "the collection starts again";
    stop({0});
    EXPECT_EQ(played(), std::vector<std::string>{"Stack2"});
}

TEST_F(SymbolStreakPlayerTest, after_the_screen_is_removed_answers_and_stops_reach_it_no_more) {
    auto& player = start(scatter("S0", 0, 0));
    answer({{"S0", "S1", "S1", "S1", "S1"}});
    view->removeFromParent();
    frame();
    answer({{"S1", "S0", "S1", "S1", "S1"}});
    // Had the second answer been heard, the claim would have moved to reel 1.
    EXPECT_EQ(claimed(player), (std::vector<int>{0})) << "the earlier answer's claims stay";
    // Reel 0 is still claimed, so the silence comes from the stop no longer reaching the player
    // and not from a lack of claims.
    stop({0, 1});
    EXPECT_TRUE(played().empty());
}

}  // namespace
}  // namespace lumi
