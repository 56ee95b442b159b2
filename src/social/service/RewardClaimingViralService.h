#pragma once

#include <string>

#include "core/service/IViralService.h"
#include "social/service/PendingRequest.h"

namespace lumi {

class Serialization;

// The claims and rejections of pending rewards, which both viral services send the same way:
// one claim per reward ("inbox" unless a source is given), one "common/acceptReward" per call
// with "newHandler", and one "common/rejectReward" without callbacks. Each service queues the
// requests its own way.
class RewardClaimingViralService : public IViralService {
public:
    void acceptPendingReward(const std::shared_ptr<PendingReward>& reward, Callback onSuccess = {},
                             Callback onFailure = {}) override;
    void acceptPendingRewardClaim(const std::shared_ptr<PendingReward>& reward, const std::string& source) override;
    void acceptPendingRewards(const Rewards& rewards, Callback onSuccess = {}, Callback onFailure = {}) override;
    void acceptPendingRewardClaims(const Claims& claims, Callback onSuccess = {}, Callback onFailure = {}) override;
    void rejectPendingReward(const std::shared_ptr<PendingReward>& reward) override;
    void rejectPendingRewards(const Rewards& rewards) override;

protected:
    // Hands the request to the service's queue.
    virtual void enqueue(PendingRequest request) = 0;
    // The mapper that writes the wire forms.
    virtual Serialization& claimMapper() = 0;
};

}  // namespace lumi
