#pragma once

namespace lumi {

// Releases the delayed events whose moment has come. Bound to its signal by the composition root; its work is not written yet, so a dispatch
// runs it and nothing follows.
class ProcessDelayedEventsCommand {
public:
    void execute() {}
};

}  // namespace lumi
