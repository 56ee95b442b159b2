/*
 * Describes the notification as a PlayerEvent that also implements IDelayedEvent, with the reward
 * as its own field.
 */
#include "server/dataModel/event/PendingRewardNotification.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PendingRewardNotification::classInfo() {
    // The package is set separately to "dataModel", although the full class name has
    // "dataModel.event".
    static const ClassInfo info = RecordClass<PendingRewardNotification>("dataModel.event.PendingRewardNotification")
                                      .extends<PlayerEvent>()
                                      .implements(IDelayedEvent::classInfo())
                                      .field("pendingReward", &PendingRewardNotification::pendingReward)
                                      .pkg("dataModel")
                                      .build();
    return info;
}

}  // namespace lumi
