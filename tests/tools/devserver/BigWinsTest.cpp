#include "tools/devserver/BigWins.h"

#include <gtest/gtest.h>

namespace lumi::devserver {
namespace {

TEST(BigWinsTest, a_win_of_the_threshold_times_the_bet_counts_and_an_unset_threshold_is_five) {
    struct Row {
        double payout;
        double totalBet;
        double threshold;
        bool big;
    };
    const Row rows[] = {
        {30, 6, 0, true},       // 5 x the bet, threshold unset
        {29.9, 6, 0, false},
        {59.9, 6, 10, false},
        {60, 6, 10, true},
        {60000, 4000, 0, true},  // the demo machine's scripted 15 x
        {100, 0, 0, false},      // no bet, no big win
        {5, 1, 0, true},         // the smallest bet
        {6, 6, 1, true},         // a threshold of 1 is set, not unset
    };
    for (const Row& row : rows) {
        EXPECT_EQ(isBigWin(row.payout, row.totalBet, row.threshold), row.big)
            << row.payout << " on " << row.totalBet << " at " << row.threshold;
    }
}

}  // namespace
}  // namespace lumi::devserver
