#pragma once

#include <deque>
#include <memory>
#include <string>

#include "core/service/IViralService.h"
#include "server/serialization/Serialization.h"
#include "server/service/BaseService.h"
#include "social/service/PendingRequest.h"
#include "social/service/ViralServiceCollaborators.h"

namespace lumi {

// The viral service of a player without a social network (a guest or a game account): it only
// claims and rejects pending rewards. Its requests go out one at a time, first in first out;
// the next is sent in the frame in which an answer has been handled. Claim results are mapped
// leniently and raise no report.
class NullViralService : public BaseService, public IViralService {
public:
    static constexpr const char* NAME = "NullViralService";

    NullViralService(ServiceDependencies dependencies, ViralServiceCollaborators collaborators);

    void acceptPendingReward(const std::shared_ptr<PendingReward>& reward, Callback onSuccess = {},
                             Callback onFailure = {}) override;
    void acceptPendingRewardClaim(const std::shared_ptr<PendingReward>& reward, const std::string& source) override;
    void acceptPendingRewards(const Rewards& rewards, Callback onSuccess = {}, Callback onFailure = {}) override;
    void acceptPendingRewardClaims(const Claims& claims, Callback onSuccess = {}, Callback onFailure = {}) override;
    void rejectPendingReward(const std::shared_ptr<PendingReward>& reward) override;
    void rejectPendingRewards(const Rewards& rewards) override;
    void setViralTrackingRecords() override {}
    void checkViralRequests(const Value&) override {}

    // The requests waiting behind the one in flight.
    const std::deque<PendingRequest>& pendingRequests() const { return queue_; }

protected:
    void handleLoadComplete(const Value& decoded) override;
    bool hasStandardResponse() const override;
    void onServicesStarted() override { advance(); }

private:
    void enqueue(PendingRequest request);
    void advance();
    void send(PendingRequest request);

    ViralServiceCollaborators collaborators_;
    Serialization mapper_{false, false};
    std::deque<PendingRequest> queue_;
};

}  // namespace lumi
