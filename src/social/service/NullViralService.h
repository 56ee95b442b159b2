#pragma once

#include <deque>
#include <memory>
#include <string>

#include "server/serialization/Serialization.h"
#include "server/service/BaseService.h"
#include "social/service/PendingRequest.h"
#include "social/service/RewardClaimingViralService.h"
#include "social/service/ViralServiceCollaborators.h"

namespace lumi {

// The viral service of a player without a social network (a guest or a game account): it only
// claims and rejects pending rewards. Its requests go out one at a time, first in first out;
// the next is sent in the frame in which an answer has been handled. Claim results are mapped
// leniently and raise no report.
class NullViralService : public BaseService, public RewardClaimingViralService {
public:
    static constexpr const char* NAME = "NullViralService";

    NullViralService(ServiceDependencies dependencies, ViralServiceCollaborators collaborators);

    void setViralTrackingRecords() override {}
    void checkViralRequests(const Value&) override {}

    // The requests waiting behind the one in flight.
    const std::deque<PendingRequest>& pendingRequests() const { return queue_; }

protected:
    void handleLoadComplete(const Value& decoded) override;
    bool hasStandardResponse() const override;
    void onServicesStarted() override { advance(); }
    void enqueue(PendingRequest request) override;
    Serialization& claimMapper() override { return mapper_; }

private:
    void advance();
    void send(PendingRequest request);

    ViralServiceCollaborators collaborators_;
    Serialization mapper_{false, false};
    std::deque<PendingRequest> queue_;
};

}  // namespace lumi
