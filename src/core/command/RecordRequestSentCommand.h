#pragma once

namespace lumi {

// Records a social request that the viral service sent. Bound to its signal by the composition root; its work is not written yet, so a dispatch
// runs it and nothing follows.
class RecordRequestSentCommand {
public:
    void execute() {}
};

}  // namespace lumi
