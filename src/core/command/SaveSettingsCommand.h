#pragma once

namespace lumi {

// Saves the player's settings on the server. Bound to its signal by the composition root; its work is not written yet, so a dispatch
// runs it and nothing follows.
class SaveSettingsCommand {
public:
    void execute() {}
};

}  // namespace lumi
