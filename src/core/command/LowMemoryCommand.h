#pragma once

namespace lumi {

// Runs when the device reports low memory. Bound to its signal by the composition root; its work is not written yet, so a dispatch
// runs it and nothing follows.
class LowMemoryCommand {
public:
    void execute() {}
};

}  // namespace lumi
