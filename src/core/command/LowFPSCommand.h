#pragma once

namespace lumi {

// Runs when the frame rate stays low. It would ask a hosting web page to run its "onLowFPS"
// script, ignoring any refusal; the game runs in no page, so nothing happens.
class LowFPSCommand {
public:
    void execute() {}
};

}  // namespace lumi
