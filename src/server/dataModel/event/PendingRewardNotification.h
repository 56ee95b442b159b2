#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/dataModel/event/IDelayedEvent.h"
#include "core/dataModel/event/PlayerEvent.h"
#include "core/model/DelayedEventsModel.h"
#include "server/dataModel/PendingReward.h"

namespace lumi {

// A new reward in the player's inbox. It waits for a purchase, stopped reels, a tournament
// win, the end of a video poker hand, a blackjack answer or the lobby, and then goes to the
// inbox.
class PendingRewardNotification : public PlayerEvent, public IDelayedEvent {
    LUMI_RECORD(PendingRewardNotification)

    static constexpr uint32_t FLAGS = DelayedEventsModel::FLAG_ONPURCHASE | DelayedEventsModel::FLAG_ONREELSSTOP |
                                      DelayedEventsModel::FLAG_ONTOURNAMENTWIN | DelayedEventsModel::FLAG_VIDEO_POKER |
                                      DelayedEventsModel::FLAG_BLACKJACK | DelayedEventsModel::FLAG_SWITCH_LOBBY;

    std::shared_ptr<PendingReward> pendingReward;

    std::string delayedEventName() const override { return eventType(); }
    uint32_t delayedEventTypeFlag() const override { return FLAGS; }
};

}  // namespace lumi
