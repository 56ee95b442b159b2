#pragma once

namespace lumi {

// Applies the player's settings after login. Bound to its signal by the composition root; its work is not written yet, so a dispatch
// runs it and nothing follows.
class InitializePlayerSettingsCommand {
public:
    void execute() {}
};

}  // namespace lumi
