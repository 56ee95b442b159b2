/*
 * Turns accepted and rejected rewards into requests for the queue of the derived service. The
 * accepting methods funnel into acceptPendingRewardClaims, which writes its claims into one text
 * field and queues a single request; the rejecting ones funnel into rejectPendingRewards in the
 * same way. The subclass supplies both the queue and the mapper that writes the text.
 */
#include "social/service/RewardClaimingViralService.h"

#include "platform/value/Object.h"
#include "server/dataModel/PendingRewardClaim.h"
#include "social/service/PendingRewardClaims.h"

namespace lumi {

void RewardClaimingViralService::acceptPendingReward(const std::shared_ptr<PendingReward>& reward, Callback onSuccess,
                                                     Callback onFailure) {
    acceptPendingRewards({reward}, std::move(onSuccess), std::move(onFailure));
}

void RewardClaimingViralService::acceptPendingRewardClaim(const std::shared_ptr<PendingReward>& reward,
                                                          const std::string& source) {
    // Both callbacks stay at their empty defaults, so the outcome of this claim is not passed back
    // to the caller.
    acceptPendingRewardClaims(PendingRewardClaims::claimsFor({reward}, source));
}

void RewardClaimingViralService::acceptPendingRewards(const Rewards& rewards, Callback onSuccess, Callback onFailure) {
    acceptPendingRewardClaims(PendingRewardClaims::claimsFor(rewards, std::string(PendingRewardClaim::INBOX)),
                              std::move(onSuccess), std::move(onFailure));
}

// The list is not checked for being empty: a call with no claims still queues one request.
void RewardClaimingViralService::acceptPendingRewardClaims(const Claims& claims, Callback onSuccess, Callback onFailure) {
    auto fields = Object::make();
    fields->set(PendingRewardClaims::CLAIMS_FIELD, Value(PendingRewardClaims::claimsText(claimMapper(), claims)));
    fields->set("newHandler", Value(true));
    enqueue({PendingRewardClaims::ACCEPT_REWARD, Value(fields), std::move(onSuccess), std::move(onFailure)});
}

void RewardClaimingViralService::rejectPendingReward(const std::shared_ptr<PendingReward>& reward) {
    rejectPendingRewards({reward});
}

void RewardClaimingViralService::rejectPendingRewards(const Rewards& rewards) {
    auto fields = Object::make();
    fields->set(PendingRewardClaims::REJECTED_FIELD, Value(PendingRewardClaims::rejectedText(claimMapper(), rewards)));
    // The two empty braces stand where the accepting request carries its success and failure
    // callbacks.
    enqueue({PendingRewardClaims::REJECT_REWARD, Value(fields), {}, {}});
}

}  // namespace lumi
