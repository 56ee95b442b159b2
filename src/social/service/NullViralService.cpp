/*
 * Sends requests one by one and settles the answers to reward claims. A request enters through
 * enqueue and goes out at once or waits in queue_; when its answer reaches handleLoadComplete, the
 * current request is reset and advance sends the next one. Claim answers are read by
 * PendingRewardClaims, while other answers only move the queue on.
 */
#include "social/service/NullViralService.h"

#include "core/signals/BaseSignal.h"
#include "server/dataModel/AcceptPendingRewardResult.h"
#include "social/service/PendingRewardClaims.h"
#include "social/service/ViralAnswerErrors.h"

namespace lumi {

NullViralService::NullViralService(ServiceDependencies dependencies, ViralServiceCollaborators collaborators)
    : BaseService(std::move(dependencies)), collaborators_(std::move(collaborators)) {
    mapper_.addDefaultPackage("dataModel");
}

bool NullViralService::hasStandardResponse() const {
    return currentRequest() != PendingRewardClaims::ACCEPT_REWARD;
}

void NullViralService::enqueue(PendingRequest request) {
    // Being idle is not enough to send at once: if older requests still wait, the new one goes
    // behind them, which keeps the order.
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
        // An empty array is readable too and counts as a success.
        dispatchSuccess({reading.parsed});
    } else {
        ViralAnswerErrors::reportUnreadable(dependencies(), qualifiedClassName(), path);
        dispatchFailure({Value::null()});
    }
    // Sent once per answer however many rewards succeeded: two successes and one failure give
    // three result signals but a single player data command.
    if (reading.anySuccess && collaborators_.playerDataCommand) collaborators_.playerDataCommand->dispatch();
}

}  // namespace lumi
