/*
 * Describes the draw answer to the record system: field names are tied to members, and the
 * Response description is extended. The description is a function-local static, so it is built on
 * the first call and the same object is returned afterwards.
 */
#include "tables/dataModel/DrawResponse.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& DrawResponse::classInfo() {
    using D = DrawResponse;
    // The quoted names are the keys for the data, so renaming a member leaves them alone while
    // changing a text changes what is matched. Unset newBalance, wager and originalBalance are
    // NaN, but an unset prizeAmount is 0. winningPayline counts from 1: row 3 is index 2 in a
    // zero-based list, and 0 must be ruled out before subtracting.
    static const ClassInfo info = RecordClass<D>("dataModel.DrawResponse")
                                      .extends<Response>()
                                      .field("hand", &D::hand)
                                      .field("winningPayline", &D::winningPayline)
                                      .field("prizeAmount", &D::prizeAmount)
                                      .field("newBalance", &D::newBalance)
                                      .field("progressiveJackpotAmount", &D::progressiveJackpotAmount)
                                      .field("xp", &D::xp)
                                      .field("endingXp", &D::endingXp)
                                      .field("ogRewardSignedData", &D::ogRewardSignedData)
                                      .field("bigWin", &D::bigWin)
                                      .field("anticipateAt", &D::anticipateAt)
                                      .field("drinkData", &D::drinkData)
                                      .field("ended", &D::ended)
                                      .field("specId", &D::specId)
                                      .field("matchedHand", &D::matchedHand)
                                      .field("dealtHand", &D::dealtHand)
                                      .field("wager", &D::wager)
                                      .field("originalBalance", &D::originalBalance)
                                      .field("currency", &D::currency)
                                      .field("description", &D::description)
                                      .build();
    return info;
}

}  // namespace lumi
