#pragma once

namespace lumi {

// Shows the notification of a pending reward. Bound to its signal by the composition root; its work is not written yet, so a dispatch
// runs it and nothing follows.
class PendingRewardNotificationPlayerEventCommand {
public:
    void execute() {}
};

}  // namespace lumi
