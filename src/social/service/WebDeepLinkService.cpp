/*
 * Answers a deep-link request within the call itself, from the ticket given at construction, and
 * keeps the latest record for later questions.
 */
#include "social/service/WebDeepLinkService.h"

#include "core/model/DeepLinkData.h"

namespace lumi {

void WebDeepLinkService::getDeepLinkData(DataCallback callback) {
    if (!ticketId_ || ticketId_->empty()) return;
    record_ = std::make_shared<DeepLinkData>();
    record_->ticketId = ticketId_;
    // The record is stored first, so hasRewardTicket is already true inside the callback.
    if (callback) callback(record_);
}

bool WebDeepLinkService::hasRewardTicket() const { return record_ && record_->ticketId && !record_->ticketId->empty(); }

}  // namespace lumi
