// The video poker machine's spec, its paytable rows and answers as the data brings them, and
// the line bet for a player level.

#include <gtest/gtest.h>

#include <cmath>

#include "server/serialization/Serialization.h"
#include "src/server/support/RecordingErrorReporter.h"
#include "src/server/support/SpecStoreFixture.h"
#include "tables/dataModel/DrawResponse.h"
#include "tables/dataModel/spec/VideoPokerSpec.h"
#include "tables/util/TablesClasses.h"
#include "tables/util/VideoPokerUtil.h"

using namespace lumi;
using lumi::testing::RecordingErrorReporter;
using lumi::testing::SpecStoreFixture;

namespace {

// Holds three machines: 12 has every part filled, 13 only an id so that the defaults show, and 14
// a level whose bet list is empty. The classes must be registered before initialize, which builds
// the specs from their type names. The fixture member is declared last, yet it is already built
// when the constructor body uses it.
struct Machines {
    Machines() {
        registerTablesClasses(fixture.registry);
        fixture.specs.initialize(SpecStoreFixture::json(R"([
            {"_type": "x.VideoPokerSpec", "id": 12, "theme": "Jacks Or Better", "themeType": "Jacks",
             "paytable": [{"_type": "x.VideoPokerPaytableEntry", "id": 1, "desc": "ROYAL FLUSH", "pay": [250, 500, 750, 1000, 4000],
                           "hand": {"kind": "royal"}}],
             "validLineBetsByLevel": {"25": [2000, 4000], "1": [100, 200], "10": [500], "9": [250.7]}},
            {"_type": "x.VideoPokerSpec", "id": 13},
            {"_type": "x.VideoPokerSpec", "id": 14, "validLineBetsByLevel": {"5": []}}
        ])"));
    }
    // The name asked for is the last part of the data's type, without its "x." prefix.
    std::shared_ptr<VideoPokerSpec> spec(int32_t id) { return fixture.specs.getSpecAs<VideoPokerSpec>("VideoPokerSpec", id); }
    SpecStoreFixture fixture;
};

}  // namespace

TEST(VideoPokerRecordsTest, a_machine_spec_has_its_defaults_and_its_paytable_rows) {
    Machines m;
    const auto plain = m.spec(13);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->minLevel, 5);
    EXPECT_FALSE(plain->deucesWild);
    EXPECT_EQ(plain->bigWinThreshold, 20);
    EXPECT_EQ(plain->currency, "CHIPS");
    EXPECT_EQ(plain->progressiveInitialAmount, 20000);
    EXPECT_EQ(plain->progressiveContributionRatio, 0.01);
    EXPECT_TRUE(plain->validLineBetsByLevel.empty());

    const auto jacks = m.spec(12);
    ASSERT_TRUE(jacks && jacks->paytable.size() == 1u);
    EXPECT_EQ(jacks->paytable[0]->desc, "ROYAL FLUSH");
    EXPECT_EQ(jacks->paytable[0]->pay.at(2), 750) << "the prize for three coins";
    EXPECT_TRUE(jacks->paytable[0]->hand.asObject()) << "kept as the server gave it";
    // The fraction survives in the spec; it is dropped only when a line bet is worked out from it.
    EXPECT_EQ(jacks->validLineBetsByLevel.at("9"), std::vector<double>{250.7}) << "a list of reals";
    EXPECT_TRUE(VideoPokerSpec::isVideoPokerSpec(m.fixture.specs, 12));
    EXPECT_FALSE(VideoPokerSpec::isVideoPokerSpec(m.fixture.specs, 99));

    // A draw answer is no spec and has no id, so it is read through a mapper on the fixture's
    // context and not from the spec store.
    Serialization mapper{m.fixture.context, false, true, false};
    // The JSON carries no type name; the class comes from the template argument. The fields left
    // out of it keep the defaults checked below.
    const auto draw = mapper.fromObjectAs<DrawResponse>(SpecStoreFixture::json(R"({"hand": ["As", "Ks"], "winningPayline": 1})"));
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->winningPayline, 1);
    EXPECT_EQ(draw->progressiveJackpotAmount, 0);
    EXPECT_FALSE(draw->bigWin);
    // NaN compares unequal even to itself, so isnan is needed here.
    EXPECT_TRUE(std::isnan(draw->newBalance)) << "until the answer sets it";
}

TEST(VideoPokerRecordsTest, the_line_bet_is_the_first_of_the_highest_level_key_not_above_the_level) {
    Machines m;
    const auto spec = m.spec(12);
    RecordingErrorReporter errors;
    struct Row {
        uint32_t level;
        int32_t bet;
    };
    // Keys 1, 9, 10 and 25 sort as numbers; 9's list begins 250.7.
    for (const Row& row : std::vector<Row>{{1, 100}, {8, 100}, {9, 250}, {10, 500}, {24, 500}, {25, 2000}, {40, 2000}, {0, 100}}) {
        // Level 24 passes keys 1, 9 and 10 but not 25, so it takes the 500 of key 10. Level 9
        // gives 250, the whole part of 250.7. Level 0 lies below every key and falls back to key
        // 1's 100. Sorted as text the keys would run 1, 10, 25, 9.
        EXPECT_EQ(VideoPokerUtil::getValidLineBetsByLevel(row.level, spec.get(), &errors), row.bet) << row.level;
    }
    EXPECT_TRUE(errors.reports.empty()) << "below the lowest key the lowest key's list serves";
    // True only when the level is itself a key: 10 is one, 11 is not. A spec without the map and a
    // null spec both give false.
    EXPECT_TRUE(VideoPokerUtil::hasNewValidLineBets(10, spec.get()));
    EXPECT_FALSE(VideoPokerUtil::hasNewValidLineBets(11, spec.get()));
    EXPECT_FALSE(VideoPokerUtil::hasNewValidLineBets(10, m.spec(13).get()));
    EXPECT_FALSE(VideoPokerUtil::hasNewValidLineBets(10, nullptr));

    // With no bet to give, the result is 0 and one report is added, which the size check below
    // counts.
    EXPECT_EQ(VideoPokerUtil::getValidLineBetsByLevel(7, m.spec(13).get(), &errors), 0) << "no map";
    EXPECT_EQ(VideoPokerUtil::getValidLineBetsByLevel(7, m.spec(14).get(), &errors), 0) << "an empty list";
    ASSERT_EQ(errors.reports.size(), 2u);
    EXPECT_EQ(errors.reports[1].message, "No line bet for level 7 of video poker spec 14");
}
