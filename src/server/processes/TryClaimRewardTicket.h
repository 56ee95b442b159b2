#pragma once

#include <memory>

#include "core/process/Process.h"

namespace lumi {

class IPlayerService;

// After a login: claims the reward ticket that a link or push message left under the named
// "ticketId", then binds the name to an empty text so it is claimed once.
class TryClaimRewardTicket : public Process {
public:
    void inject(Injector& injector) override;

protected:
    void onReady() override;

private:
    std::shared_ptr<IPlayerService> players_;
};

}  // namespace lumi
