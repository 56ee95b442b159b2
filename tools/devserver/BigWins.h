#pragma once

namespace lumi::devserver {

// Whether a paid spin's win counts as one of the player's big wins, as the game counts them:
// the machine's big-win threshold (5 when it is 0, unset) times the spin's total bet, or more.
// A spin without a bet counts none.
bool isBigWin(double payout, double totalBet, double threshold);

}  // namespace lumi::devserver
