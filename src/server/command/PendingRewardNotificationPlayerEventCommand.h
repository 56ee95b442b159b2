#pragma once

#include <memory>

#include "core/command/BaseDelayedEventCommand.h"

namespace lumi {

class PlayerModel;
class ViralServiceSignal;

// Puts the reward of a released notification into the player's inbox, unless an equal one
// is there, and then tells the social views with "viral_requests_loaded". Without a player
// model, or one without an inbox, it raises and the notification stays queued.
class PendingRewardNotificationPlayerEventCommand : public BaseDelayedEventCommand {
public:
    void inject(Injector& in);

protected:
    void check() override;
    void run() override;

private:
    std::shared_ptr<PlayerModel> playerModel_;
    std::shared_ptr<ViralServiceSignal> rewardsLoaded_;
};

}  // namespace lumi
