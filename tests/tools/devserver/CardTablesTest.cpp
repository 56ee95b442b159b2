// The local server's card games: blackjack hand values and the video poker ranking.

#include <gtest/gtest.h>

#include "tools/devserver/CardTables.h"
#include "tools/devserver/VideoPokerMachines.h"

using namespace lumi::devserver;

// A hand's totals are listed low to high. Every ace counts 1 at first, and one of them may become
// 11 if the total stays within 21. Two aces and a nine give 1+1+9 = 11 and 21, while ace, six and
// eight give just 15, since 25 is over. A card that isn't recognised adds nothing, and an empty
// hand has no totals at all instead of a zero.
TEST(CardTablesTest, hands_are_valued_hard_and_soft_with_an_ace_as_eleven_while_it_fits) {
    struct Row {
        std::vector<std::string> cards;
        std::vector<int32_t> values;
    };
    for (const Row& row : std::vector<Row>{{{"8s", "Td"}, {18}},
                                           {{"As", "6d"}, {7, 17}},
                                           {{"As", "Kd"}, {11, 21}},
                                           {{"As", "Ad", "9c"}, {11, 21}},
                                           {{"As", "6d", "8c"}, {15}},
                                           {{"Xx", "7h"}, {7}},
                                           {{}, {}}}) {
        EXPECT_EQ(CardTables::handValues(row.cards), row.values) << ::testing::PrintToString(row.cards);
    }
    EXPECT_EQ(CardTables::bestValue({"As", "6d"}), 17);
}

TEST(CardTablesTest, a_video_poker_hand_is_ranked_from_royal_flush_to_a_pair_of_jacks) {
    struct Row {
        std::vector<std::string> cards;
        std::string rank;
    };
    // The expected rank is the highest one a hand satisfies: the royal flush is also a straight
    // flush, and the full house also holds three of a kind. The ace may stand low, as in
    // A-2-3-4-5. A pair of tens falls just below the paying pairs, and two cards rank as NOTHING
    // even when they match, because the hand is incomplete.
    for (const Row& row : std::vector<Row>{{{"Ts", "Js", "Qs", "Ks", "As"}, "ROYAL_FLUSH"},
                                           {{"5h", "6h", "7h", "8h", "9h"}, "STRAIGHT_FLUSH"},
                                           {{"9s", "9h", "9d", "9c", "2s"}, "FOUR_OF_A_KIND"},
                                           {{"9s", "9h", "9d", "2c", "2s"}, "FULL_HOUSE"},
                                           {{"2d", "7d", "9d", "Jd", "Kd"}, "FLUSH"},
                                           {{"As", "2h", "3d", "4c", "5s"}, "STRAIGHT"},
                                           {{"9s", "9h", "9d", "2c", "Ks"}, "THREE_OF_A_KIND"},
                                           {{"9s", "9h", "2d", "2c", "Ks"}, "TWO_PAIR"},
                                           {{"Js", "Jh", "2d", "5c", "Ks"}, "JACKS_OR_BETTER"},
                                           {{"Ts", "Th", "2d", "5c", "Ks"}, "NOTHING"},
                                           {{"Ts", "Th"}, "NOTHING"}}) {
        EXPECT_EQ(VideoPokerMachines::rankOf(row.cards), row.rank) << ::testing::PrintToString(row.cards);
    }
}
