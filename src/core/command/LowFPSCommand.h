#pragma once

namespace lumi {

// Runs when the frame rate stays low. Bound to its signal by the composition root; its work is not written yet, so a dispatch
// runs it and nothing follows.
class LowFPSCommand {
public:
    void execute() {}
};

}  // namespace lumi
