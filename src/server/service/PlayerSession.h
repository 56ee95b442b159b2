#pragma once

#include <memory>

#include "core/service/IPlayerSession.h"

namespace lumi {

class IPlayerService;
class IVTGService;

// The player's session over the account service (logged in or not) and the player service
// (reward tickets).
class PlayerSession : public IPlayerSession {
public:
    PlayerSession(std::shared_ptr<IVTGService> accounts, std::shared_ptr<IPlayerService> players)
        : accounts_(std::move(accounts)), players_(std::move(players)) {}

    bool isLoggedIn() const override;
    void claimRewardTicket(const std::string& ticketId) override;

private:
    std::shared_ptr<IVTGService> accounts_;
    std::shared_ptr<IPlayerService> players_;
};

}  // namespace lumi
