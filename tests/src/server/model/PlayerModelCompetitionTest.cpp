/*
 * Covers two kinds of state a player model holds: the competition with the player's own entry on
 * its board, and the package bonuses. The own entry is looked up by player id when a competition
 * is set, and a held entry is carried over to the next board so that a score counted locally is
 * not overwritten. Sorting the board after a score change also adjusts the player's place. Bonuses
 * are filed by package and source and judged by the server's clock, and a player object that
 * brings bonuses replaces the whole map.
 */
#include "server/model/PlayerModel.h"

#include <gtest/gtest.h>

#include "server/util/CompetitionUtil.h"
#include "src/server/support/PlayerModelFixture.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Builds a board whose place is independent of the position in the list, so it can show just a
// section of the ranking, such as place 7 with five players. The entries are shared pointers,
// which lets the tests compare by identity and see changes from both sides.
std::shared_ptr<CompetitionSummary> board(int32_t place, std::vector<std::pair<std::string, double>> scores) {
    auto c = std::make_shared<CompetitionSummary>();
    c->place = place;
    for (const auto& [id, score] : scores) {
        auto p = std::make_shared<CompetitionPlayer>();
        p->playerId = id;
        p->score = score;
        c->players.push_back(p);
    }
    return c;
}

class PlayerModelCompetitionTest : public ::testing::Test {
protected:
    // The id has to be set before any competition, because the own entry is found by it. The model
    // is made from the fixture and so must be declared after it.
    PlayerModelCompetitionTest() { model->setPlayerId(std::string("me")); }

    PlayerModelFixture fixture;
    std::shared_ptr<PlayerModel> model = fixture.make<PlayerModel>();
};

}  // namespace

TEST_F(PlayerModelCompetitionTest, no_player_entry_off_the_board_or_for_the_same_competition_again) {
    // A place of -1 means off the board, and then no entry is held even though "me" is in the
    // list.
    model->setCompetition(board(-1, {{"me", 10}}));
    EXPECT_EQ(model->competitionPlayer(), nullptr);
    auto competition = board(4, {{"a", 50}, {"me", 10}});
    model->setCompetition(competition);
    ASSERT_TRUE(model->competitionPlayer());
    // Passing the very same object again drops the held entry, while a different board object
    // would carry it over.
    model->setCompetition(competition);
    EXPECT_EQ(model->competitionPlayer(), nullptr);
    model->setCompetition(nullptr);
    EXPECT_EQ(model->competitionPlayer(), nullptr);
    EXPECT_EQ(model->competition(), nullptr);
}

TEST_F(PlayerModelCompetitionTest, the_held_own_entry_survives_a_refresh) {
    model->setCompetition(board(2, {{"a", 50}, {"me", 10}}));
    auto mine = model->competitionPlayer();
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->score, 10) << "the first competition keeps the score";
    // Stands for a score counted up locally. It differs from both the old 10 and the incoming 12,
    // so the result shows which one won.
    mine->score = 30;
    auto refreshed = board(2, {{"a", 50}, {"me", 12}});
    model->setCompetition(refreshed);
    EXPECT_EQ(model->competitionPlayer(), mine);
    EXPECT_EQ(refreshed->players[1], mine) << "the held entry takes its place on the new board";
    EXPECT_EQ(mine->score, 30);

    // Here the own entry sits at index 0, a valid position that must not be confused with not
    // being found.
    auto leading = board(1, {{"me", 5}, {"a", 20}});
    model->setCompetition(leading);
    EXPECT_EQ(leading->players[0], mine) << "also at the head of the board";
    EXPECT_EQ(leading->place, 1);
}

TEST_F(PlayerModelCompetitionTest, a_held_entry_of_another_player_gives_way_to_the_players_own_or_goes) {
    // The entry held was the previous player's; the board that arrives is for "you".
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, double>> scores;
        // The expected owner of the held entry, or none if no entry should remain, in which case
        // the score is not looked at.
        std::optional<std::string> held;
        double score;
    };
    const Case cases[] = {
        {"the player is on the new board", {{"a", 50}, {"you", 12}}, "you", 12},
        {"the player leads the new board", {{"you", 60}, {"a", 50}}, "you", 60},
        {"the player is not on it", {{"a", 50}, {"me", 30}}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        model->setPlayerId(std::string("me"));
        model->setCompetition(board(2, {{"a", 50}, {"me", 10}}));
        ASSERT_TRUE(model->competitionPlayer());
        // Only the id changes here. The held entry still belongs to "me" until the next board is
        // set.
        model->setPlayerId(std::string("you"));
        model->setCompetition(board(2, c.scores));
        const auto held = model->competitionPlayer();
        EXPECT_EQ(held ? held->playerId : std::nullopt, c.held);
        if (held) {
            EXPECT_EQ(held->score, c.score) << "taken over as it stands";
        }
        // Leaves no competition behind, so the first board of the next round counts as a first
        // competition again and not as a refresh.
        model->setCompetition(nullptr);
    }
}

TEST_F(PlayerModelCompetitionTest, an_entry_found_after_another_competition_starts_from_zero) {
    model->setCompetition(board(-1, {}));
    // A competition was set before but gave no entry, so the entry found now starts at 0 instead
    // of the 10 on the board. In the refresh test the first competition keeps its 10.
    model->setCompetition(board(2, {{"a", 50}, {"me", 10}}));
    ASSERT_TRUE(model->competitionPlayer());
    EXPECT_EQ(model->competitionPlayer()->score, 0);
}

TEST_F(PlayerModelCompetitionTest, a_score_that_climbs_moves_the_place_by_the_places_it_passes) {
    // The own entry is at index 3 while the place is 7, so the place cannot be derived from the
    // index alone.
    auto competition = board(7, {{"a", 900}, {"b", 400}, {"c", 300}, {"me", 200}, {"d", 100}});
    model->setCompetition(competition);
    EXPECT_EQ(competition->place, 7);
    // 200 + 500 = 700 passes 400 and 300 but not 900. The index goes from 3 to 1, and the place
    // drops by the same two, from 7 to 5.
    model->competitionPlayer()->score += 500;
    model->sortCompetitionPlayers();
    EXPECT_EQ(CompetitionUtil::findPlayerIndex(competition->players, "me"), 1);
    EXPECT_EQ(competition->place, 5);
}

TEST(CompetitionUtilTest, players_are_found_by_id_and_ordered_by_score_then_id) {
    auto c = board(1, {{"x", 1}, {"y", 2}, {"x", 3}});
    // "x" is on the board twice and the first match wins. A missing id gives -1.
    EXPECT_EQ(CompetitionUtil::findPlayerIndex(c->players, "x"), 0);
    EXPECT_EQ(CompetitionUtil::findPlayerIndex(c->players, "z"), -1);
    auto player = [](const char* id, double score) {
        CompetitionPlayer p;
        p.playerId = id;
        p.score = score;
        return p;
    };
    // Equal ids compare as 0 whatever the scores. Otherwise a negative result puts the first
    // player ahead: the higher score leads, and on equal scores the smaller id does.
    EXPECT_EQ(CompetitionUtil::comparePlayer(player("a", 5), player("a", 9)), 0);
    EXPECT_LT(CompetitionUtil::comparePlayer(player("b", 9), player("a", 5)), 0);
    EXPECT_GT(CompetitionUtil::comparePlayer(player("a", 5), player("b", 9)), 0);
    EXPECT_LT(CompetitionUtil::comparePlayer(player("a", 5), player("b", 5)), 0);
    EXPECT_GT(CompetitionUtil::comparePlayer(player("b", 5), player("a", 5)), 0);
}

TEST_F(PlayerModelCompetitionTest, package_bonuses_are_filed_by_package_and_source) {
    // The server's clock runs behind the client's, and the expirations below are set around this
    // instant to hit the boundary exactly.
    const double serverNow = PlayerModelFixture::CLIENT_NOW - PlayerModelFixture::SERVER_BEHIND;
    // Without a bonus the answer is 1, so a price or amount multiplied by it stays as it is.
    EXPECT_EQ(model->getBestPackageBonusMultiplier(7), 1);
    model->setPackageBonus(7, 3, Date{serverNow - 1}, PackageBonus::SOURCE_NEW_BUYER);
    model->setPackageBonus(7, 5, std::nullopt, PackageBonus::SOURCE_HOLIDAY_50);
    // A bonus must expire strictly later than now to count. The 3, 5 and 9 filed here are all
    // passed over and the result stays 1.
    model->setPackageBonus(7, 9, Date{serverNow}, PackageBonus::SOURCE_NON_BUYER);
    EXPECT_EQ(model->getBestPackageBonusMultiplier(7), 1) << "expired, expiring this very millisecond, or without an expiration";
    model->setPackageBonus(7, 4, Date{serverNow + 1}, PackageBonus::SOURCE_BUST_OUT);
    // Alive but below 1, so it must not displace the 4 as the best.
    model->setPackageBonus(7, 0.5, Date{serverNow + 1}, PackageBonus::SOURCE_LOSING_STREAK);
    model->setPackageBonus(8, 2, Date{serverNow + 1}, PackageBonus::SOURCE_BUST_OUT);
    EXPECT_EQ(model->getBestPackageBonusMultiplier(7), 4) << "alive on the server's clock, not the client's";
    // Package 7 already has a bonus from this source, so the 4 is overwritten although 2 is lower.
    // The best is then 2, ahead of the remaining 0.5.
    model->addPackageBonus(PackageBonus::create(7, 2, Date{serverNow + 1}, PackageBonus::SOURCE_BUST_OUT));
    EXPECT_EQ(model->getBestPackageBonusMultiplier(7), 2) << "the same source is replaced";

    // The search by source runs across packages: one hit in package 7 and one in package 8.
    EXPECT_EQ(model->getPackageBonusesBySource(PackageBonus::SOURCE_BUST_OUT).size(), 2u);
    model->removePackageBonusesBySource(PackageBonus::SOURCE_BUST_OUT);
    EXPECT_TRUE(model->getPackageBonusesBySource(PackageBonus::SOURCE_BUST_OUT).empty());
    EXPECT_EQ(model->activePackageBonuses().count(8), 1u) << "an emptied package map stays";
    EXPECT_TRUE(model->activePackageBonuses().at(8).empty());

    // The outer key is the package id as text and the inner key the source, the same two levels
    // under which the setters file a bonus.
    fixture.apply(*model, R"({"activePackageBonuses": {"9": {"WINNING_STREAK": {"packageSpecId": 9,
        "bonusMultiplier": 6, "expiration": 1800000000000, "source": "WINNING_STREAK"}}}})");
    EXPECT_EQ(model->getBestPackageBonusMultiplier(9), 6);
    EXPECT_EQ(model->activePackageBonuses().count(7), 0u) << "the player object replaces the map";
}

TEST(PackageBonusTest, the_nine_sources_are_named_as_the_server_names_them) {
    // The two tournament sources need care: their constants end in WIN and LOSE, but the texts are
    // "TOURNAMENT_WINNER" and "TOURNAMENT_LOSER".
    const std::pair<std::string_view, const char*> rows[] = {
        {PackageBonus::SOURCE_BUST_OUT, "BUST_OUT"},
        {PackageBonus::SOURCE_NEW_BUYER, "NEW_BUYER"},
        {PackageBonus::SOURCE_LOSING_STREAK, "LOSING_STREAK"},
        {PackageBonus::SOURCE_WINNING_STREAK, "WINNING_STREAK"},
        {PackageBonus::SOURCE_HOLIDAY_50, "HOLIDAY_50"},
        {PackageBonus::SOURCE_TOURNAMENT_WIN, "TOURNAMENT_WINNER"},
        {PackageBonus::SOURCE_TOURNAMENT_LOSE, "TOURNAMENT_LOSER"},
        {PackageBonus::SOURCE_NON_BUYER, "NON_BUYER"},
        {PackageBonus::SOURCE_BUYER_UPSELL, "BUYER_UPSELL"},
    };
    for (const auto& [constant, text] : rows) EXPECT_EQ(constant, text);
}
