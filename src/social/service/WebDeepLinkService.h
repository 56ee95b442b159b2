#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/service/IDeepLinkService.h"

namespace lumi {

// Deep links where the platform has no dynamic links but the page that opened the game named
// a ticket: every request makes a record of that ticket and answers at once; without a ticket
// nothing answers and the callback is not kept. Links that arrive later are not read.
class WebDeepLinkService : public IDeepLinkService {
public:
    explicit WebDeepLinkService(std::optional<std::string> ticketId) : ticketId_(std::move(ticketId)) {}

    void init() override {}
    void getDeepLinkData(DataCallback callback) override;
    void setDeepLinkData(const std::string&) override {}

    // True when the last record holds a non-empty ticket.
    bool hasRewardTicket() const;
    const std::shared_ptr<DeepLinkData>& deepLinkData() const { return record_; }

private:
    std::optional<std::string> ticketId_;
    std::shared_ptr<DeepLinkData> record_;
};

}  // namespace lumi
