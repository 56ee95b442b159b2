#pragma once

namespace lumi {

// Asks the player service for a full player-data refresh. Bound to its signal by the composition root; its work is not written yet, so a dispatch
// runs it and nothing follows.
class PlayerDataCommand {
public:
    void execute() {}
};

}  // namespace lumi
