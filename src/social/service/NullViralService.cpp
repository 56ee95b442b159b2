#include "social/service/NullViralService.h"

#include "core/signals/BaseSignal.h"
#include "platform/value/Object.h"
#include "server/dataModel/AcceptPendingRewardResult.h"
#include "server/dataModel/PendingRewardClaim.h"
#include "social/service/PendingRewardClaims.h"
#include "social/service/ViralAnswerErrors.h"

namespace lumi {

NullViralService::NullViralService(ServiceDependencies dependencies, ViralServiceCollaborators collaborators)
    : BaseService(std::move(dependencies)), collaborators_(std::move(collaborators)) {
    mapper_.addDefaultPackage("dataModel");
}

void NullViralService::acceptPendingReward(const std::shared_ptr<PendingReward>& reward, Callback onSuccess,
                                           Callback onFailure) {
    acceptPendingRewards({reward}, std::move(onSuccess), std::move(onFailure));
}

void NullViralService::acceptPendingRewardClaim(const std::shared_ptr<PendingReward>& reward, const std::string& source) {
    acceptPendingRewardClaims(PendingRewardClaims::claimsFor({reward}, source));
}

void NullViralService::acceptPendingRewards(const Rewards& rewards, Callback onSuccess, Callback onFailure) {
    acceptPendingRewardClaims(PendingRewardClaims::claimsFor(rewards, std::string(PendingRewardClaim::INBOX)),
                              std::move(onSuccess), std::move(onFailure));
}

void NullViralService::acceptPendingRewardClaims(const Claims& claims, Callback onSuccess, Callback onFailure) {
    auto fields = Object::make();
    fields->set(PendingRewardClaims::CLAIMS_FIELD, Value(PendingRewardClaims::claimsText(mapper_, claims)));
    fields->set("newHandler", Value(true));
    enqueue({PendingRewardClaims::ACCEPT_REWARD, Value(fields), std::move(onSuccess), std::move(onFailure)});
}

void NullViralService::rejectPendingReward(const std::shared_ptr<PendingReward>& reward) { rejectPendingRewards({reward}); }

void NullViralService::rejectPendingRewards(const Rewards& rewards) {
    auto fields = Object::make();
    fields->set(PendingRewardClaims::REJECTED_FIELD, Value(PendingRewardClaims::rejectedText(mapper_, rewards)));
    enqueue({PendingRewardClaims::REJECT_REWARD, Value(fields), {}, {}});
}

bool NullViralService::hasStandardResponse() const {
    return currentRequest() != PendingRewardClaims::ACCEPT_REWARD;
}

void NullViralService::enqueue(PendingRequest request) {
    if (!isProcessing() && queue_.empty()) send(std::move(request));
    else queue_.push_back(std::move(request));
}

void NullViralService::advance() {
    if (isProcessing() || queue_.empty()) return;
    PendingRequest next = std::move(queue_.front());
    queue_.pop_front();
    send(std::move(next));
}

void NullViralService::send(PendingRequest request) {
    requestURL(std::move(request.requestName), std::move(request.data), HttpMethod::Post, {},
               std::move(request.successCallback), std::move(request.failureCallback));
}

void NullViralService::handleLoadComplete(const Value& decoded) {
    const std::string path = currentRequest();
    // An error while the answer is handled still finishes the request (the request layer
    // reports it) and lets the queue move on, so later claims are not held for good.
    ViralAnswerErrors::Finally moveOn([this] {
        resetCurrentRequest();
        advance();
    });
    if (path != PendingRewardClaims::ACCEPT_REWARD) return;
    const auto reading = PendingRewardClaims::read(
        decoded, mapper_, false,
        [this](const std::shared_ptr<AcceptPendingRewardResult>& result) {
            if (collaborators_.pendingRewardResult) collaborators_.pendingRewardResult->dispatch(Value(result));
        },
        {});
    if (reading.readable) {
        dispatchSuccess({reading.parsed});
    } else {
        ViralAnswerErrors::reportUnreadable(dependencies(), qualifiedClassName(), path);
        dispatchFailure({Value::null()});
    }
    if (reading.anySuccess && collaborators_.playerDataCommand) collaborators_.playerDataCommand->dispatch();
}

}  // namespace lumi
