#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/process/Process.h"

namespace lumi {

class IDeepLinkService;
class IPlayerService;
class IPushNotificationService;

// After a login: asks the deep-link and the push service for their records and claims the
// ticket of a record that has one and is not rewarded yet, marking it rewarded; then claims
// the ticket a link left under the named "ticketId" and binds the name to an empty text, so
// that it is claimed once.
//
// The step completes with the first answer of either service (at once when neither is bound).
// The other service keeps its callback: a notification or link that arrives later still has
// its ticket claimed by the same rule, after the step is gone.
class TryClaimRewardTicket : public Process {
public:
    void inject(Injector& injector) override;

protected:
    void onReady() override;

private:
    // The claim of a service's record, kept by the service beyond this step's life.
    static void claim(const std::weak_ptr<IPlayerService>& players, const std::optional<std::string>& ticketId,
                      bool& hasBeenRewarded);
    void answered();

    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<IDeepLinkService> deepLinks_;
    std::shared_ptr<IPushNotificationService> push_;
};

}  // namespace lumi
