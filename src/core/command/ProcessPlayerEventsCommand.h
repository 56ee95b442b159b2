#pragma once

namespace lumi {

// Processes a batch of the server's player events. Bound to its signal by the composition root; its work is not written yet, so a dispatch
// runs it and nothing follows.
class ProcessPlayerEventsCommand {
public:
    void execute() {}
};

}  // namespace lumi
