/*
 * Checks how competition answers become records, which values stand for missing fields, and how
 * the player board is ordered. The first tests map JSON through the record mapper. The last one
 * calls the comparison directly and then lets the player model sort a whole board with it, to show
 * that the locale given to the model reaches the comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/locale/IcuLocaleFormatter.h"
#include "server/dataModel/CompetitionPlayer.h"
#include "server/dataModel/CompetitionState.h"
#include "server/dataModel/CompetitionSummary.h"
#include "server/model/PlayerModel.h"
#include "server/util/CompetitionUtil.h"
#include "src/server/support/PlayerModelFixture.h"
#include "src/server/support/RecordMapping.h"

using namespace lumi;
using namespace lumi::testing;

TEST(CompetitionRecordsTest, a_summary_maps_every_field_and_its_players_with_ids_beyond_32_bits) {
    RecordMapping mapping;
    const auto summary = mapping.build<CompetitionSummary>(R"({
        "id": 3000000000, "gameId": 9007199254740991, "start": 1700000000000, "closed": 1700000600000,
        "end": 1700000660000, "state": "IN_PROGRESS", "place": 4, "numberOfPlayers": 120,
        "numberOfSittingPlayers": 17, "prizePool": 12500.5, "age": 5,
        "players": [{"playerId": "p1", "network": "FACEBOOK", "networkUserId": "fb1",
                     "imageUrl": "http://img.test/p1.png", "score": 900}, {"playerId": "p2", "score": 12}]})");
    ASSERT_TRUE(summary);
    // Larger than 2147483647, the most a signed 32-bit number holds. The game id below is 2^53 -
    // 1, the top of the range in which a double keeps every whole number exact, so it survives a
    // JSON number stored that way.
    EXPECT_EQ(summary->id, 3000000000LL);
    EXPECT_EQ(summary->gameId, 9007199254740991LL);
    EXPECT_EQ(summary->start, Date{1700000000000});
    EXPECT_EQ(summary->closed, Date{1700000600000});
    EXPECT_EQ(summary->end, Date{1700000660000});
    EXPECT_EQ(summary->state, "IN_PROGRESS");
    EXPECT_EQ(summary->place, 4);
    EXPECT_EQ(summary->numberOfPlayers, 120);
    EXPECT_EQ(summary->numberOfSittingPlayers, 17);
    EXPECT_EQ(summary->prizePool, 12500.5);
    ASSERT_EQ(summary->players.size(), 2u);
    const auto& p1 = *summary->players[0];
    EXPECT_EQ(p1.playerId, "p1");
    EXPECT_EQ(p1.network, "FACEBOOK");
    EXPECT_EQ(p1.networkUserId, "fb1");
    EXPECT_EQ(p1.imageUrl, "http://img.test/p1.png");
    EXPECT_EQ(p1.score, 900);
    EXPECT_EQ(p1.lastScore, -1) << "client side: nothing to count up from";
    EXPECT_EQ(p1.bangUpDuration, 0.5);
    EXPECT_EQ(summary->players[1]->network, std::nullopt);
}

TEST(CompetitionRecordsTest, a_summary_without_fields_is_off_the_board_with_an_empty_list) {
    RecordMapping mapping;
    // A missing list and an explicit null must both end as an empty list, so that code can walk
    // the players without a check. The place is -1 because 0 could be taken for a position.
    for (const char* text : {R"({})", R"({"players": null})"}) {
        SCOPED_TRACE(text);
        const auto summary = mapping.build<CompetitionSummary>(text);
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->place, -1);
        EXPECT_TRUE(summary->players.empty());
        EXPECT_EQ(summary->state, std::nullopt);
        EXPECT_EQ(summary->age, std::nullopt);
    }
}

TEST(CompetitionRecordsTest, the_phases_are_named_as_the_server_writes_them) {
    // These texts are compared with the state an answer carries as plain text, so a change of
    // spelling would stop the phases from matching.
    EXPECT_EQ(CompetitionState::INITIALIZING, "INITIALIZING");
    EXPECT_EQ(CompetitionState::STARTING, "STARTING");
    EXPECT_EQ(CompetitionState::WAITING_FOR_PLAYERS, "WAITING_FOR_PLAYERS");
    EXPECT_EQ(CompetitionState::IN_PROGRESS, "IN_PROGRESS");
    EXPECT_EQ(CompetitionState::ENDING, "ENDING");
}

TEST(CompetitionRecordsTest, equal_scores_follow_the_locales_collation_of_the_ids) {
    auto player = [](const char* id, double score) {
        auto p = std::make_shared<CompetitionPlayer>();
        p->playerId = id;
        p->score = score;
        return p;
    };
    const IcuLocaleFormatter english("en_US");
    // Byte order puts "B" before "a"; the locale's collation puts "a" first.
    EXPECT_GT(CompetitionUtil::comparePlayer(*player("B", 5), *player("a", 5), &english), 0);
    EXPECT_LT(CompetitionUtil::comparePlayer(*player("a", 5), *player("B", 5), &english), 0);
    // Without a formatter the ids are compared by bytes, where "B" is 66 and "a" is 97, so the
    // sign is the opposite of the English result.
    EXPECT_LT(CompetitionUtil::comparePlayer(*player("B", 5), *player("a", 5), nullptr), 0) << "without a locale";
    // The same id gives 0 although the scores 5 and 9 differ, so the ordering by score has to be
    // done before this comparison is asked.
    EXPECT_EQ(CompetitionUtil::comparePlayer(*player("a", 5), *player("a", 9), &english), 0);

    // The player model sorts its board by the injected locale.
    PlayerModelFixture fixture;
    // Mapped before the model is made, so that the locale is there when the injector fills the
    // model in.
    fixture.in->mapInstance<ILocaleFormatter>(std::make_shared<IcuLocaleFormatter>("en_US"));
    auto model = fixture.make<PlayerModel>();
    model->setPlayerId(std::string("me"));
    auto competition = std::make_shared<CompetitionSummary>();
    competition->place = 1;
    competition->players = {player("me", 50), player("Zed", 5), player("bob", 5), player("Al", 5)};
    // Sorts the list inside the shared summary, which is why the loop below reads the new order
    // from the same object. The score of 50 comes first and the three with 5 follow by id. Byte
    // order would have given "Al Zed bob".
    model->setCompetition(competition);
    std::string order;
    for (const auto& p : competition->players) order += *p->playerId + " ";
    EXPECT_EQ(order, "me Al bob Zed ");
}
