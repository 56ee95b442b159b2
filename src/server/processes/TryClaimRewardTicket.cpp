#include "server/processes/TryClaimRewardTicket.h"

#include "core/record/Coercion.h"
#include "platform/inject/Injector.h"
#include "server/service/IPlayerService.h"

namespace lumi {

void TryClaimRewardTicket::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(players_);
}

void TryClaimRewardTicket::onReady() {
    auto injector = injector_.lock();
    const Value ticket = injector ? injector->value("ticketId") : Value();
    const std::string id = ticket.isNullish() ? std::string() : Coercion::toText(ticket);
    if (!id.empty() && players_) {
        players_->claimRewardTicket(id);
        injector->mapValue("ticketId", Value(std::string()));
    }
    dispatchComplete();
}

}  // namespace lumi
