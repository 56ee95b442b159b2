/*
 * Passes each session call on to its service; without one, the player counts as logged out and a
 * claim is dropped.
 */
#include "server/service/PlayerSession.h"

#include "server/service/IPlayerService.h"
#include "server/service/IVTGService.h"

namespace lumi {

bool PlayerSession::isLoggedIn() const { return accounts_ && accounts_->isLoggedIn(); }

void PlayerSession::claimRewardTicket(const std::string& ticketId) {
    if (players_) players_->claimRewardTicket(ticketId);
}

}  // namespace lumi
