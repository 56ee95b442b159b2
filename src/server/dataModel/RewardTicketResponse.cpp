/*
 * Extends the Response envelope with the outcome of a claim. The two flags start false and
 * rewardAmount starts as NaN, so an amount never filled in is not 0 and would turn a sum it is
 * added to into NaN.
 */
#include "server/dataModel/RewardTicketResponse.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& RewardTicketResponse::classInfo() {
    using R = RewardTicketResponse;
    static const ClassInfo info = RecordClass<R>("dataModel.RewardTicketResponse")
                                      .extends<Response>()
                                      .field("alreadyClaimed", &R::alreadyClaimed)
                                      .field("maxUsersClaimed", &R::maxUsersClaimed)
                                      .field("ticketId", &R::ticketId)
                                      .field("rewardAmount", &R::rewardAmount)
                                      .build();
    return info;
}

}  // namespace lumi
