/*
 * Decides from the payout-to-bet ratio alone, so a 500 payout on 100 just qualifies at 5.
 */
#include "tools/devserver/BigWins.h"

namespace lumi::devserver {

bool isBigWin(double payout, double totalBet, double threshold) {
    // Written as a negation so that a NaN bet is turned away as well.
    if (!(totalBet > 0)) return false;
    const double multiple = threshold > 0 ? threshold : 5;
    return payout / totalBet >= multiple;
}

}  // namespace lumi::devserver
