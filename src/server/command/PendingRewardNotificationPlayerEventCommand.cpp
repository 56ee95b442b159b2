/*
 * Adds a notification's reward to the player's list and then signals it; check raises for the
 * pointers that run goes on to use untested.
 */
#include "server/command/PendingRewardNotificationPlayerEventCommand.h"

#include "core/signals/ViralServiceSignal.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "server/dataModel/event/PendingRewardNotification.h"
#include "server/model/PlayerModel.h"

namespace lumi {

void PendingRewardNotificationPlayerEventCommand::inject(Injector& in) {
    BaseDelayedEventCommand::inject(in);
    in.fill(playerModel_);
    in.fill(rewardsLoaded_, "viral_requests_loaded");
}

void PendingRewardNotificationPlayerEventCommand::check() {
    if (!playerModel_) throw Error("_playerModel is null");
    if (!playerModel_->pendingRewards) throw Error("_playerModel.pendingRewards is null");
}

void PendingRewardNotificationPlayerEventCommand::run() {
    auto notification = std::dynamic_pointer_cast<PendingRewardNotification>(event());
    if (!notification || !notification->pendingReward) return;
    // A reward already present ends the run before the dispatch too, so listeners hear only of
    // real additions.
    if (playerModel_->hasPendingReward(notification->pendingReward)) return;
    playerModel_->pendingRewards->push_back(notification->pendingReward);
    // Sent after the push so that listeners find the reward in the list; without a bound signal it
    // is still added.
    if (rewardsLoaded_) rewardsLoaded_->dispatch(Value::null());
}

}  // namespace lumi
