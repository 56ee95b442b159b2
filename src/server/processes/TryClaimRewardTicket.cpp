/*
 * Claims reward tickets from three sources: the deep-link record, the push record and the
 * injector's "ticketId" value. Both service callbacks go through claim(), which uses the record's
 * own flag to prevent a second claim, while the injector value is used up by rebinding it.
 */
#include "server/processes/TryClaimRewardTicket.h"

#include "core/model/DeepLinkData.h"
#include "core/model/PushNotificationData.h"
#include "core/record/Coercion.h"
#include "core/service/IDeepLinkService.h"
#include "core/service/IPushNotificationService.h"
#include "platform/inject/Injector.h"
#include "server/service/IPlayerService.h"

namespace lumi {

void TryClaimRewardTicket::inject(Injector& injector) {
    Process::inject(injector);
    injector.fill(players_);
    injector.fill(deepLinks_);
    injector.fill(push_);
}

void TryClaimRewardTicket::claim(const std::weak_ptr<IPlayerService>& players, const std::optional<std::string>& ticketId,
                                 bool& hasBeenRewarded) {
    // A missing player service returns before the flag is set, so the record stays claimable.
    if (hasBeenRewarded || !ticketId || ticketId->empty()) return;
    auto service = players.lock();
    if (!service) return;
    // The flag is a reference into the service's record. Setting it before the request means that
    // the same record delivered again is not claimed twice.
    hasBeenRewarded = true;
    service->claimRewardTicket(*ticketId);
}

void TryClaimRewardTicket::answered() { dispatchComplete(); }

void TryClaimRewardTicket::onReady() {
    // The step may be gone when a service answers late; the claim does not need it.
    auto self = std::static_pointer_cast<TryClaimRewardTicket>(sharedFromThis());
    std::weak_ptr<TryClaimRewardTicket> weak = self;
    // Held weakly, so callbacks kept by the link and push services do not keep the player service
    // alive.
    std::weak_ptr<IPlayerService> players = players_;
    if (deepLinks_) {
        deepLinks_->getDeepLinkData([weak, players](const std::shared_ptr<DeepLinkData>& data) {
            if (data) claim(players, data->ticketId, data->hasBeenRewarded);
            if (auto step = weak.lock()) step->answered();
        });
    }
    if (push_) {
        push_->getPushData([weak, players](const std::shared_ptr<PushNotificationData>& data) {
            if (data) claim(players, data->ticketId, data->hasBeenRewarded);
            if (auto step = weak.lock()) step->answered();
        });
    }

    auto injector = injector_.lock();
    const Value ticket = injector ? injector->value("ticketId") : Value();
    const std::string id = ticket.isNullish() ? std::string() : Coercion::toText(ticket);
    // A non-empty id implies that the injector was there, so it can be used below without another
    // check. Without a player service the ticket stays bound.
    if (!id.empty() && players_) {
        players_->claimRewardTicket(id);
        injector->mapValue("ticketId", Value(std::string()));
    }
    if (!deepLinks_ && !push_) dispatchComplete();
}

}  // namespace lumi
