/*
 * Describes the player's standing in one currency. The amounts start as NaN and not as 0, so an
 * amount that was never set differs from an empty balance; comparisons such as amount >= price are
 * false for it, and sums with it stay NaN. The claim date is simply none until set.
 */
#include "server/dataModel/PlayerCurrency.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PlayerCurrency::classInfo() {
    static const ClassInfo info = RecordClass<PlayerCurrency>("dataModel.PlayerCurrency")
                                      .field("amount", &PlayerCurrency::amount)
                                      .field("totalPurchasedToday", &PlayerCurrency::totalPurchasedToday)
                                      .field("freeClaimedToday", &PlayerCurrency::freeClaimedToday)
                                      .field("largestPurchasePrice", &PlayerCurrency::largestPurchasePrice)
                                      .field("lastFreeClaimAmount", &PlayerCurrency::lastFreeClaimAmount)
                                      .field("lastFreeClaim", &PlayerCurrency::lastFreeClaim)
                                      .build();
    return info;
}

}  // namespace lumi
